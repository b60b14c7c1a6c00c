/*
 * Decides from the loaded pictures whether the clock face can be drawn, and if not overwrites the
 * appearance fields in the loaded record. The test must come after the pictures are loaded.
 */
#include "config/fallback_look.h"

#include "base/clock_modes.h"

namespace tw {

bool NeedsFallbackLook(const ClockConfig& c, const SkinSet& s) {
    if (IsLoaded(s.main))
        return false;
    // A text face with background type 0 therefore keeps its own look even without any pictures.
    return c.showTextTime ? c.backgroundType == 1 : !IsLoaded(s.digit[0]);
}

void ApplyFallbackLook(ClockConfig& c) {
    c.fallbackLook = true;
    c.clockZOrder = kPlaceOnTop;
    c.timeFormat = "h:nn:ss am/pm";
    c.backgroundType = 0;
    c.showTextTime = true;
    c.textColor = 0xFF0000;
    c.shadow = true;
    c.shadowColor = 0x909090;
    c.backgroundColor = 0xE4F4F4;
    c.borderColor = 0xFF0000;
    c.borderWidth = 2;
    c.shadowDeep = 1;
    c.amPmPosition = 1;
    c.offsetX = c.textOffsetX = c.alarmOffsetX = c.chimeOffsetX = 0;
    c.dayNightOffsetX = c.weekOffsetX = c.decOffsetX = 0;
    c.offsetY = c.textOffsetY = c.alarmOffsetY = c.chimeOffsetY = 0;
    c.dayNightOffsetY = c.weekOffsetY = c.decOffsetY = 0;
}

} // namespace tw
