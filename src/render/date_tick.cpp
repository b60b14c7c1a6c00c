/*
 * Tells a new day by comparing the formatted long date with the remembered text; on a change it
 * stores the new text and derives the week-day index again.
 */
#include "render/date_tick.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "render/face_tick.h"

namespace tw {

bool OnDateTick(FaceState& face, char (&previousLongDate)[262], int weekSkinStartAt,
                const LocalTime& now, LocalePort& locale) {
    const std::string date = locale.LongDate(now);
    if (std::strncmp(date.c_str(), previousLongDate, sizeof previousLongDate) == 0)
        return false;
    face.weekDayIndex = WeekDayIndex(now.dayOfWeek, weekSkinStartAt);
    // The copy below brings no terminator; these zeros supply it, after at most 261 characters.
    std::memset(previousLongDate, 0, sizeof previousLongDate);
    std::memcpy(previousLongDate, date.c_str(), std::min(date.size(), sizeof previousLongDate - 1));
    return true;
}

} // namespace tw
