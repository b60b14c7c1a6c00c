// The fixed values of the face's layout. A plain record with no other
// includes, so the configuration can hold it next to the face size.
#pragma once

#include <cstdint>

namespace tw {

struct FaceGeometry {
    // A strip is one picture of ten cells side by side (seven for the week).
    bool digitStrip = false;
    bool secondStrip = false;
    bool decorativeStrip = false;
    std::int32_t digitCellWidth = 0;
    std::int32_t secondCellWidth = 0;
    std::int32_t weekCellWidth = 0;
    // The picture sizes after the strip rules.
    std::int32_t digitWidth = 0;
    std::int32_t secondWidth = 0;
    std::int32_t decorativeWidth = 0;
    std::int32_t decorativeLast = 0; // highest decorative frame; 0: no animation
    bool weekShown = false;
    bool weekSingleCell = false; // only kKey7DaysSkin: today's cell alone
    bool dayNightShown = false;
    // The text line is centred at (clockWidth - x + kKeyTextOffsetX,
    // clockHeight - y + kKeyTextOffsetY).
    std::int32_t textAnchorX = 0;
    std::int32_t textAnchorY = 0;
    std::int32_t taskbarCentring = 0; // added to every vertical offset in the taskbar
};

} // namespace tw
