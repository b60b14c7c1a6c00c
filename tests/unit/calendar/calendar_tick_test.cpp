/*
 * Checks what the calendar does as time passes: a tick compares the date with the last one seen,
 * and only a new date resets the month shown and yields a tooltip text and a weekday index.
 * TickRig keeps the state that lasts from tick to tick, so the order of ticks within a test
 * matters. PlanDateTip is tested apart from that state, for the text and rectangle of the tooltip.
 */
#include "calendar/calendar_tick.h"

#include <gtest/gtest.h>

#include <string>

#include "fakes/test_time.h"
#include "render/locale_tables.h"

namespace tw {
namespace {

using fakes::Moment;

struct TickRig {
    TableLocale locale{LocaleLanguage::English};
    CalendarState state;
    int weekStartAt = 0;
    int weekSkinStartAt = 0;

    // Start steps 19 and 21.
    explicit TickRig(const LocalTime& start) {
        // The names go into the state first, because ShowTodaysMonth is given no names of its own.
        state.names = BuildCalendarNames(locale, weekStartAt, 1);
        ShowTodaysMonth(state, start, weekStartAt);
    }

    // The settings are read at each call, so a test may change weekSkinStartAt after the rig is
    // built.
    DateChange Tick(const LocalTime& now) {
        return CalendarDateTick(state, now, locale, weekStartAt, weekSkinStartAt);
    }
};

TEST(CalendarDateTick, FirstTickAfterStartCountsAsAChangeOfDate) {
    const LocalTime start = Moment(2026, 12, 18, 10, 0, 0);
    TickRig rig(start);
    // The user looks at March before the first tick.
    rig.state.displayedMonth = 3;
    rig.state.grid = ShowMonth(3, start, 0, rig.state.names.months);

    // The date is the one the rig started with, yet this tick reports a change and drops the
    // user's March for December.
    DateChange change = rig.Tick(Moment(2026, 12, 18, 10, 0, 1));
    EXPECT_TRUE(change.changed);
    EXPECT_EQ(change.tooltipText, "Friday, December 18, 2026");
    EXPECT_EQ(change.weekDayIndex, 4); // Friday, counted from Monday
    EXPECT_EQ(rig.state.displayedMonth, 12);
    EXPECT_EQ(rig.state.grid.monthText, "December");
    EXPECT_EQ(rig.state.grid.selectedDay, 18);
    EXPECT_EQ(rig.state.previousLongDate, "Friday, December 18, 2026");

    // The same date again: nothing, even with another month shown.
    rig.state.displayedMonth = 5;
    EXPECT_FALSE(rig.Tick(Moment(2026, 12, 18, 23, 59, 59)).changed);
    EXPECT_EQ(rig.state.displayedMonth, 5);
}

TEST(CalendarDateTick, MidnightBringsTheNewMonthBack) {
    TickRig rig(Moment(2026, 12, 31, 23, 59, 58));
    // This tick uses up the change that a first tick reports, so the next one can only come from
    // midnight.
    rig.Tick(Moment(2026, 12, 31, 23, 59, 59));
    rig.state.displayedMonth = 6;
    DateChange change = rig.Tick(Moment(2027, 1, 1, 0, 0, 0));
    EXPECT_TRUE(change.changed);
    EXPECT_EQ(change.tooltipText, "Friday, January 1, 2027");
    EXPECT_EQ(rig.state.displayedMonth, 1);
    EXPECT_EQ(rig.state.grid.yearText, "2027");
    EXPECT_EQ(rig.state.grid.selectedDay, 1);
}

TEST(CalendarDateTick, WeekDayIndexFollowsWeekSkinStartAt) {
    struct Case {
        // With weekSkinStartAt 0 Monday is 0 and Sunday 6; with 1 Sunday is 0, Monday 1 and
        // Saturday 6.
        LocalTime day;
        int weekSkinStartAt;
        int index;
    } cases[] = {
        {Moment(2024, 1, 1, 8, 0, 0), 0, 0},                                      // Monday
        {Moment(2024, 1, 1, 8, 0, 0), 1, 1}, {Moment(2024, 1, 7, 8, 0, 0), 0, 6}, // Sunday
        {Moment(2024, 1, 7, 8, 0, 0), 1, 0}, {Moment(2024, 1, 6, 8, 0, 0), 1, 6}, // Saturday
    };
    for (const Case& c : cases) {
        TickRig rig(c.day);
        rig.weekSkinStartAt = c.weekSkinStartAt;
        // One tick is enough, since the first after the start counts as a change and fills in the
        // index.
        EXPECT_EQ(rig.Tick(c.day).weekDayIndex, c.index) << c.day.day << " " << c.weekSkinStartAt;
    }
}

TEST(PlanDateTip, AddsOnceThenUpdates) {
    // The rectangle is drawn in by 1 on each side, so 190 by 76 ends at 189 and 75.
    const DateTipPlan first = PlanDateTip(false, {0, 0, 190, 76}, "Friday, December 18, 2026");
    EXPECT_TRUE(first.add);
    EXPECT_EQ(first.text, "Friday, December 18, 2026");
    EXPECT_EQ(first.rect.left, 1);
    EXPECT_EQ(first.rect.top, 1);
    EXPECT_EQ(first.rect.right, 189);
    EXPECT_EQ(first.rect.bottom, 75);

    // The rectangle follows the clock.
    const DateTipPlan next = PlanDateTip(true, {0, 0, 100, 40}, "Sat");
    EXPECT_FALSE(next.add);
    EXPECT_EQ(next.text, "Sat");
    EXPECT_EQ(next.rect.right, 99);
    EXPECT_EQ(next.rect.bottom, 39);
}

TEST(PlanDateTip, AtMost260Characters) {
    EXPECT_EQ(PlanDateTip(false, {}, std::string(300, 'x')).text, std::string(260, 'x'));
}

} // namespace
} // namespace tw
