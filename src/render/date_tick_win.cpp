/*
 * The same long-date test run on the plugin's whole state: an equal date returns early, a new one
 * updates the face's week-day index.
 */
#include "render/date_tick_win.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "render/face_tick.h"

namespace tw {

void OnDateTick(PluginState& s, const LocalTime& now, LocalePort& locale) {
    const std::string date = locale.LongDate(now);
    if (std::strncmp(date.c_str(), s.previousLongDate, sizeof s.previousLongDate) == 0)
        return;
    s.render.face.weekDayIndex = WeekDayIndex(now.dayOfWeek, s.config.weekSkinStartAt);
    // Clearing first keeps the tail of a longer old date out of the new text.
    std::memset(s.previousLongDate, 0, sizeof s.previousLongDate);
    std::memcpy(s.previousLongDate, date.c_str(),
                std::min(date.size(), sizeof s.previousLongDate - 1));
}

} // namespace tw
