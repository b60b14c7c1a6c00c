// The size of the clock face and the fixed values of its layout, computed
// once after the configuration and the pictures are loaded.
#pragma once

#include "config/clock_config.h"
#include "config/skin_set.h"
#include "render/canvas_port.h"
#include "config/face_geometry_record.h"
#include "base/local_time.h"
#include "render/locale_port.h"

namespace tw {

// Steps 1 to 9: the face size (into config.clockWidth and clockHeight,
// which start as the loader left them), the strip rules and the text
// anchor. `textExtent` is the text line measured at the configured font
// size; it counts only when kKeyShowTextTime is on.
FaceGeometry ComputeFaceGeometry(ClockConfig& config, const SkinSet& skins, TextSize textExtent);

// Step 10, after the taskbar-fit check: in the taskbar the face is centred
// across the bar, and every element moves kKeyTaskOffset to the right with
// margins on both sides. The margins stay when the check has just moved
// the clock out of the taskbar.
void ApplyTaskbarGeometry(ClockConfig& config, FaceGeometry& geometry);

// What the load measures the text line with: the moment of the start, the
// locale's texts and the text rasteriser.
struct FaceTextSample {
    TextRasterizer& text;
    LocalePort& locale;
    LocalTime now;
};

// The text line as the face is sized for it: the prepared format applied
// to `now` with the colon shown, measured with `measureFont` (the
// configured size) and the text line's layout flags.
TextSize MeasureTextLine(const ClockConfig& config, TextRasterizer& text, LocalePort& locale,
                         const LocalTime& now);

} // namespace tw
