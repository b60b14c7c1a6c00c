// The calendar's part of the once-a-second tick: a change of date rebuilds
// the month, brings the calendar back to today's month, moves the clock's
// week-day cell and renews the date tooltip.
#pragma once

#include <string>

#include "calendar/calendar_state.h"
#include "TorvaneSDK.h"
#include "base/local_time.h"
#include "render/locale_port.h"

namespace tw {

struct DateChange {
    bool changed = false; // the rest is meaningful only then
    int weekDayIndex = 0; // today's cell of the clock's week-day strip
    std::string tooltipText;
};

// Compares the locale's long date of `now` with the previous one; on a
// change the grid is today's (kKeyWeekStartAt), the displayed month the
// current one, and the week-day index counts from Monday ("Week Skin Start
// At" 0) or Sunday (1). The caller redraws the calendar and sets the tooltip.
DateChange CalendarDateTick(CalendarState& state, const LocalTime& now, LocalePort& locale,
                            int weekStartAt, int weekSkinStartAt);

// Start: today's month becomes the grid and the displayed month.
void ShowTodaysMonth(CalendarState& state, const LocalTime& today, int weekStartAt);

// The clock's date tool: added the first time (TTM_ADDTOOLA), updated
// afterwards (TTM_UPDATETIPTEXTA). The text is cut to 260 characters; the
// tool covers the clock's client rectangle less one pixel on every side.
struct DateTipPlan {
    bool add = false;
    HostRect rect{};
    std::string text;
};
DateTipPlan PlanDateTip(bool added, const HostRect& clockClient, const std::string& text);

} // namespace tw
