#include "calendar/calendar_placement.h"

#include <climits>

#include <gtest/gtest.h>

namespace tw {
namespace {

// A 1024 x 768 screen, a 30-pixel taskbar, a 190 x 76 clock at (600, 300)
// and a 150 x 120 calendar.
CalendarPlacementInputs Desk() {
    CalendarPlacementInputs in;
    in.showCalendar = 1;
    in.clockZOrder = 1;
    in.xPos = 600;
    in.yPos = 300;
    in.clockRect = {600, 300, 790, 376};
    in.clockWidth = 190;
    in.clockHeight = 76;
    in.calendarWidth = 150;
    in.calendarHeight = 120;
    in.taskbarThickness = 30;
    in.screenWidth = 1024;
    in.screenHeight = 768;
    return in;
}

CalendarPlacementInputs Docked(int edge) {
    CalendarPlacementInputs in = Desk();
    in.showCalendar = 2;
    in.clockZOrder = 3;
    in.taskbarEdge = edge;
    in.clockRect = {700, 738, 890, 768};
    return in;
}

TEST(PlaceCalendarAt, BesideTheClockInEveryPlace) {
    const struct {
        const char* what;
        CalendarPlacementInputs in;
        int x, y;
    } cases[] = {
        // Right edges aligned, just below the clock.
        {"below the clock", Desk(), 640, 376},
        // The taskbar at each edge: two pixels clear of it.
        {"taskbar at the bottom", Docked(3), 740, 768 - 30 - 122},
        {"taskbar at the top", Docked(1), 740, 32},
        {"taskbar at the left", Docked(0), 32, 618},
        {"taskbar at the right", Docked(2), 1024 - 30 - 152, 618},
        {"taskbar edge unknown", Docked(7), 740, 618},
    };
    for (const auto& c : cases) {
        const auto at = PlaceCalendarAt(c.in);
        ASSERT_TRUE(at.has_value()) << c.what;
        EXPECT_EQ(at->x, c.x) << c.what;
        EXPECT_EQ(at->y, c.y) << c.what;
    }
}

TEST(PlaceCalendarAt, AboveTheClockWhereItWouldReachIntoTheBottomStrip) {
    CalendarPlacementInputs in = Desk();
    in.yPos = 768 - 30 - 120 - 76 + 1; // one pixel too low to fit below
    const auto at = PlaceCalendarAt(in);
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(at->y, in.yPos - 120);
    in.yPos -= 1; // fits exactly
    EXPECT_EQ(PlaceCalendarAt(in)->y, in.yPos + 76);
}

TEST(PlaceCalendarAt, ANegativePlaceIsKeptOnTheDeskAndRaisedToZeroInTheTaskbar) {
    CalendarPlacementInputs desk = Desk();
    desk.xPos = 10; // the calendar is wider than the clock leaves room for
    desk.clockWidth = 100;
    desk.calendarWidth = 150;
    EXPECT_EQ(PlaceCalendarAt(desk)->x, -40);

    CalendarPlacementInputs docked = Docked(7);
    docked.clockRect = {10, 50, 110, 80};
    docked.clockWidth = 100;
    // Standing elsewhere: at (0, 0) already, nothing would move.
    docked.calendarX = 300;
    docked.calendarY = 300;
    const auto at = PlaceCalendarAt(docked);
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(at->x, 0);
    EXPECT_EQ(at->y, 0);
}

TEST(PlaceCalendarAt, NothingToDo) {
    CalendarPlacementInputs stay = Desk();
    stay.stayVisible = true;
    CalendarPlacementInputs dragging = Desk();
    dragging.clockDragging = true;
    CalendarPlacementInputs onClick = Desk();
    onClick.showCalendar = 2;
    CalendarPlacementInputs always = Desk();
    always.showCalendar = 3;
    CalendarPlacementInputs there = Desk();
    there.calendarX = 640;
    there.calendarY = 376;
    for (const auto& in : {stay, dragging, onClick, always, there})
        EXPECT_FALSE(PlaceCalendarAt(in).has_value());
    // In the taskbar every calendar mode follows the clock.
    EXPECT_TRUE(PlaceCalendarAt(Docked(3)).has_value());
}

TEST(PlaceCalendarAt, PositionsAtTheEdgeOfTheRangeSaturate) {
    CalendarPlacementInputs in = Desk();
    in.xPos = INT_MAX;
    in.yPos = INT_MAX;
    const auto at = PlaceCalendarAt(in);
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(at->x, INT_MAX); // no wrap to a negative place
    EXPECT_EQ(at->y, INT_MAX - 120);
}

} // namespace
} // namespace tw
