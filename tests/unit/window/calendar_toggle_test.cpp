// ToggleCalendar and the clock menu's calendar command, in every show mode.
#include "clock/calendar_toggle.h"

#include <gtest/gtest.h>

#include "base/clock_modes.h"

namespace tw {
namespace {

TEST(DecideToggleCalendar, OnlyTheCalendarShownOnAClickChanges) {
    // Relies on the show modes being consecutive integers from never to always.
    for (int show = kCalendarNever; show <= kCalendarAlways; ++show) {
        for (bool visible : {false, true}) {
            const CalendarToggle t = DecideToggleCalendar(show, visible);
            const bool onClick = show == kCalendarOnClick;
            EXPECT_EQ(t.show, onClick && !visible) << show << visible;
            EXPECT_EQ(t.hide, onClick && visible) << show << visible;
            // In the click mode the stay-visible flag is cleared whichever way the toggle goes, on
            // showing as well as on hiding.
            EXPECT_EQ(t.clearStayVisible, onClick) << show << visible;
        }
    }
}

// Unlike the toggle above, which does nothing outside the click mode, the menu command answers
// Hide there, even for the modes that never or always show the calendar.
TEST(DecideCalendarCommand, TogglesOnAClickAndPutsTheCalendarAwayOtherwise) {
    const struct {
        int show;
        CalendarCommandAction expected;
    } cases[] = {
        {kCalendarNever, CalendarCommandAction::Hide},
        {kCalendarOnHover, CalendarCommandAction::Hide},
        {kCalendarOnClick, CalendarCommandAction::Toggle},
        {kCalendarAlways, CalendarCommandAction::Hide},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecideCalendarCommand(c.show), c.expected) << c.show;
}

} // namespace
} // namespace tw
