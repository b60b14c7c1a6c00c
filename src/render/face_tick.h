// The face's part of the once-a-second tick: the glyph string and the text
// time for the next frame, with the local time passed in.
#pragma once

#include "config/clock_config.h"
#include "config/face_geometry_record.h"
#include "render/glyph_string.h"

namespace tw {

// Steps 1, 2, 5 and 6 of the tick: the glyph string, then the text time
// with its blinking colon. The date handling (steps 3 and 4) belongs to the
// calendar and changes nothing these steps read.
void FaceTick(FaceState& state, const ClockConfig& config, const FaceGeometry& geometry,
              const LocalTime& now, LocalePort& locale, bool anyAlarmRinging);

// A frame composed before the first tick builds its own glyph string.
void EnsureGlyphString(FaceState& state, const ClockConfig& config, const FaceGeometry& geometry,
                       const LocalTime& now, bool anyAlarmRinging);

// Today's cell of the week-day strip: Monday first when "Week Skin Start
// At" is 0, Sunday first when it is 1. `dayOfWeek` counts from Sunday = 0.
int WeekDayIndex(int dayOfWeek, int weekSkinStartAt);

} // namespace tw
