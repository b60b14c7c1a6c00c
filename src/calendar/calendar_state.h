// What the calendar keeps while the plugin runs: the name tables, the month
// on show, and the long date of the last tick, which tells a change of date.
#pragma once

#include <string>

#include "calendar/calendar_names.h"
#include "calendar/month_grid.h"
#include "config/config_names.h"
#include "render/frame_plan.h"

namespace tw {

struct CalendarState {
    CalendarNames names;    // built once at start
    MonthGrid grid;         // the month the calendar draws
    int displayedMonth = 1; // 1-12: today's month at start and after every change of date
    // No long date equals the plugin's name, so the first tick counts as a
    // change of date and installs the date tooltip.
    std::string previousLongDate = kPluginName;
    FaceCache frames; // what the last frame drew, and what the base picture holds
};

} // namespace tw
