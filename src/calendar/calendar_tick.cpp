/*
 * Detects a change of date by comparing the locale's long date with the one kept in CalendarState,
 * then rebuilds the grid and returns what the caller needs for the clock and the tooltip.
 * PlanDateTip turns that text into a tool to add or update.
 */
#include "calendar/calendar_tick.h"

#include "config/int_math.h"
#include "render/face_tick.h"

namespace tw {

void ShowTodaysMonth(CalendarState& state, const LocalTime& today, int weekStartAt) {
    state.grid = BuildMonthGrid(today, weekStartAt, state.names.months);
    state.displayedMonth = today.month;
}

DateChange CalendarDateTick(CalendarState& state, const LocalTime& now, LocalePort& locale,
                            int weekStartAt, int weekSkinStartAt) {
    DateChange change;
    std::string longDate = locale.LongDate(now);
    if (longDate == state.previousLongDate)
        return change;
    ShowTodaysMonth(state, now, weekStartAt);
    change.changed = true;
    change.weekDayIndex = WeekDayIndex(now.dayOfWeek, weekSkinStartAt);
    change.tooltipText = longDate;
    // Moved last, since tooltipText needs its copy first.
    state.previousLongDate = std::move(longDate);
    return change;
}

DateTipPlan PlanDateTip(bool added, const HostRect& client, const std::string& text) {
    DateTipPlan plan;
    plan.add = !added;
    plan.rect = {SaturatingAdd(client.left, 1), SaturatingAdd(client.top, 1),
                 SaturatingAdd(client.right, -1), SaturatingAdd(client.bottom, -1)};
    plan.text = text.substr(0, 260);
    return plan;
}

} // namespace tw
