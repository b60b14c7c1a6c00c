// Steps 3 and 4 of the tick: a change of date. The calendar's part (the
// month grid, the displayed month, the date tooltip) joins here; the face
// needs the week-day index from it.
#pragma once

#include "render/glyph_string.h"
#include "render/local_time.h"
#include "render/locale_port.h"

namespace tw {

// True when the long date differs from the one remembered (which it then
// replaces): the day has changed, and the week-day index follows.
bool OnDateTick(FaceState& face, char (&previousLongDate)[262], int weekSkinStartAt,
                const LocalTime& now, LocalePort& locale);

} // namespace tw
