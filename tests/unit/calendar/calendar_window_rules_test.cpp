/*
 * Checks the decisions behind the calendar window without opening one: whether it exists and is
 * shown, what the mouse hits, which month the wheel leads to, and how dragging and hovering change
 * it. The first tests are plain tables of input and answer. The later ones carry a CalendarState
 * or CalendarWindowState through several calls, where an earlier call decides what a later one
 * does. A drag is entered, moved and left in that order, and the "Stay Visible" setting is lent
 * out in between.
 */
#include "calendar/calendar_window_rules.h"

#include <gtest/gtest.h>

#include <memory>

#include "fakes/test_time.h"
#include "render/locale_tables.h"

namespace tw {
namespace {

using fakes::Moment;

TEST(CalendarWindowWanted, OnlyWithTheCalendarOnAndItsBackground) {
    EXPECT_FALSE(CalendarWindowWanted(0, true));
    EXPECT_FALSE(CalendarWindowWanted(1, false));
    for (int mode : {1, 2, 3})
        EXPECT_TRUE(CalendarWindowWanted(mode, true)) << mode;
}

TEST(CalendarShownAtStart, AlwaysOrOnHoverWithStayVisible) {
    struct Case {
        // Mode 1 follows stayVisible, mode 2 starts hidden and mode 3 starts shown, whatever the
        // flag says.
        int showCalendar;
        bool stayVisible;
        bool shown;
    } cases[] = {
        {1, false, false}, {1, true, true},  {2, false, false},
        {2, true, false},  {3, false, true}, {3, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalendarShownAtStart(c.showCalendar, c.stayVisible), c.shown)
            << c.showCalendar << " " << c.stayVisible;
}

TEST(CalendarHitTest, PerLockMode) {
    struct Case {
        const char* name;
        // As the named rows show, the values are: menu open, hover timer running, Stay Visible,
        // lock mode, Shift held, calendar visible. An open menu wins over the lock mode, and in
        // mode 2 each of Shift, Stay Visible and a running timer is enough to keep the calendar
        // from hiding.
        CalendarHitInput in;
        CalendarHit hit;
        int code;
    } cases[] = {
        {"menu open", {true, false, false, 0, false, true}, CalendarHit::Nowhere, 0},
        {"menu open in mode 2", {true, false, false, 2, false, true}, CalendarHit::Nowhere, 0},
        {"0: dragged by any point", {false, false, false, 0, false, true}, CalendarHit::Caption, 2},
        {"0 while hidden", {false, false, false, 0, false, false}, CalendarHit::Client, 1},
        {"1: locked", {false, false, false, 1, false, true}, CalendarHit::Client, 1},
        {"2: hides under the mouse",
         {false, false, false, 2, false, true},
         CalendarHit::HideForHover,
         0},
        {"2 with Shift held", {false, false, false, 2, true, true}, CalendarHit::Client, 1},
        {"2 with Stay Visible", {false, false, true, 2, false, true}, CalendarHit::Client, 1},
        {"2 with the hover timer running",
         {false, true, false, 2, false, true},
         CalendarHit::Client,
         1},
        {"3: ghost, clickable with Shift",
         {false, false, false, 3, true, true},
         CalendarHit::Client,
         1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalendarHitTest(c.in), c.hit) << c.name;
        // Nowhere and HideForHover both give code 0, so the code alone could not tell them apart.
        // Code 2 is the Windows caption hit, which lets the system drag the window by that point.
        EXPECT_EQ(HitTestCode(CalendarHitTest(c.in)), c.code) << c.name;
    }
}

TEST(WheelMonth, OneNotchPerMessageAndNoWrap) {
    // A notch is 120, and a message counts only if its delta holds exactly one whole notch: 239 /
    // 120 is 1 and steps, 119 / 120 is 0 and 240 / 120 is 2, and neither of those does. The month
    // stops at 1 and 12.
    struct Case {
        int month;
        int delta;
        int result;
    } cases[] = {
        {5, 120, 6},  {5, -120, 4}, {12, 120, 12}, {1, -120, 1},  {11, 120, 12},
        {2, -120, 1}, {5, 240, 5},  {5, -240, 5},  {5, 119, 5},   {5, -119, 5},
        {5, 239, 6},  {5, -239, 4}, {5, 0, 5},     {5, 32767, 5}, {5, -32768, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WheelMonth(c.month, c.delta), c.result) << c.month << " " << c.delta;
}

// Today is the 31st of a leap year's January, so a step to a shorter month has to lower the
// selected day.
struct MonthRig {
    TableLocale locale{LocaleLanguage::English};
    CalendarState state;
    LocalTime today = Moment(2024, 1, 31, 12, 0, 0);
    MonthRig() {
        state.names = BuildCalendarNames(locale, 0, 1);
        state.displayedMonth = 1;
        state.grid = BuildMonthGrid(today, 0, state.names.months);
    }
};

TEST(OnCalendarWheel, StepsAndRebuildsWithTheDayLowered) {
    MonthRig rig;
    rig.state.displayedMonth = 3;
    // March goes back to February, and the 31st becomes the 29th because 2024 is a leap year.
    OnCalendarWheel(rig.state, -120, rig.today, 0);
    EXPECT_EQ(rig.state.displayedMonth, 2);
    EXPECT_EQ(rig.state.grid.monthText, "February");
    EXPECT_EQ(rig.state.grid.selectedDay, 29);
    // December stays December, and is built anew.
    rig.state.displayedMonth = 12;
    // The grid still holds February from the step above, so the text "December" below proves a
    // rebuild even though the month number did not move.
    OnCalendarWheel(rig.state, 120, rig.today, 0);
    EXPECT_EQ(rig.state.displayedMonth, 12);
    EXPECT_EQ(rig.state.grid.monthText, "December");
}

TEST(OnCalendarBackToToday, TodaysMonthWithTodayMarked) {
    MonthRig rig;
    rig.state.displayedMonth = 9;
    // September has 30 days, so its grid marks the 30th; the 31 expected below shows that the day
    // is taken from today again and not from the lowered value.
    rig.state.grid = ShowMonth(9, rig.today, 0, rig.state.names.months);
    OnCalendarBackToToday(rig.state, rig.today, 0);
    EXPECT_EQ(rig.state.displayedMonth, 1);
    EXPECT_EQ(rig.state.grid.monthText, "January");
    EXPECT_EQ(rig.state.grid.selectedDay, 31);
}

TEST(CalendarDrag, StayVisibleHeldWhileMovingAndRestoredAfter) {
    for (int showCalendar : {1, 2, 3}) {
        for (bool stay : {false, true}) {
            auto config = std::make_unique<ClockConfig>();
            config->showCalendar = showCalendar;
            config->stayVisible = stay;
            CalendarWindowState w;
            OnCalendarEnterSizeMove(w, *config);
            EXPECT_TRUE(w.dragging);
            // Entering the drag turns the flag on in mode 1 only; the first move turns it on in
            // the other modes.
            EXPECT_EQ(config->stayVisible, stay || showCalendar == 1) << showCalendar;
            OnCalendarMoving(w, *config, {300, 200, 460, 340});
            EXPECT_TRUE(config->stayVisible);
            EXPECT_EQ(config->calendarXPos, 300);
            EXPECT_EQ(config->calendarYPos, 200);
            // The rectangle differs from the last move, so the final position has to come from
            // this call.
            OnCalendarExitSizeMove(w, *config, {305, 210, 465, 350});
            EXPECT_FALSE(w.dragging);
            EXPECT_EQ(config->stayVisible, stay) << showCalendar;
            EXPECT_EQ(config->calendarXPos, 305);
            EXPECT_EQ(config->calendarYPos, 210);
        }
    }
}

TEST(CalendarDrag, PlaceCalendarsOwnEndOfAMoveLeavesStayVisibleAsItIs) {
    // A drag that began with "Stay Visible" on, then the user turned it off.
    auto owned = std::make_unique<ClockConfig>(); // large: on the heap
    ClockConfig& config = *owned;
    config.showCalendar = 1;
    config.stayVisible = true;
    CalendarWindowState w;
    // A whole drag comes first and leaves its saved "true" behind in the window state.
    OnCalendarEnterSizeMove(w, config);
    OnCalendarExitSizeMove(w, config, {10, 20, 170, 160});
    ASSERT_TRUE(config.stayVisible);
    config.stayVisible = false;
    // PlaceCalendar moves the calendar and posts the end of a move.
    OnCalendarExitSizeMove(w, config, {40, 50, 200, 190});
    EXPECT_FALSE(config.stayVisible);
    EXPECT_FALSE(w.dragging);
    EXPECT_EQ(config.calendarXPos, 40);
    EXPECT_EQ(config.calendarYPos, 50);
}

TEST(CalendarGhostTest, ShiftOverTheCalendarMakesItClickableUntilReleased) {
    const HostRect rect{100, 100, 260, 240};
    // The right edge is outside: with left 100 and right 260, x counts as inside from 100 to 259.
    const HostPoint inside{150, 150}, outside{50, 50}, rightEdge{260, 150};
    struct Step {
        HostPoint cursor;
        bool shift;
        GhostChange change;
        bool solid;
    } steps[] = {
        {inside, false, GhostChange::None, false},
        {outside, true, GhostChange::None, false},
        {rightEdge, true, GhostChange::None, false},
        {inside, true, GhostChange::MakeSolid, true},
        {inside, true, GhostChange::None, true}, // held: stays clickable
        {inside, false, GhostChange::MakeClickThrough, false},
        {inside, true, GhostChange::MakeSolid, true},
        {outside, true, GhostChange::MakeClickThrough, false},
        {outside, false, GhostChange::None, false},
    };
    // One state runs through all the steps, so their order matters: a change is reported only when
    // the wanted result differs from ghostSolid as the step before left it.
    CalendarWindowState w;
    int i = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(CalendarGhostTest(w, 3, rect, s.cursor, s.shift), s.change) << "step " << i;
        EXPECT_EQ(w.ghostSolid, s.solid) << "step " << i;
        // The rectangle is stored even on steps that change nothing.
        EXPECT_EQ(w.hoverRect.right, 260);
        ++i;
    }
}

TEST(CalendarGhostTest, NothingOutsideLockMode3) {
    CalendarWindowState w;
    w.ghostSolid = true;
    // The cursor is inside and Shift is down, so the mode alone stops the change; neither field of
    // the state may be touched.
    EXPECT_EQ(CalendarGhostTest(w, 2, {0, 0, 10, 10}, {5, 5}, true), GhostChange::None);
    EXPECT_TRUE(w.ghostSolid);
    EXPECT_EQ(w.hoverRect.right, 0);
}

TEST(CalendarHoverTimer, ReturnsWhenTheCursorLeavesOrShiftIsDown) {
    CalendarWindowState w;
    // Set by hand here; in mode 3 CalendarGhostTest fills it, and the timer compares the cursor
    // with it. The outside point at x 99 is just one step left of the edge.
    w.hoverRect = {100, 100, 260, 240};
    const HostPoint inside{150, 150}, outside{99, 150};
    struct Case {
        HostPoint cursor;
        bool shift;
        int showCalendar;
        bool stayVisible;
        bool show, stop, hide;
    } cases[] = {
        {outside, false, 3, false, true, true, false},
        {outside, false, 2, false, true, true, false},
        // On hover the clock brings it back, not this timer.
        {outside, false, 1, false, false, true, false},
        {inside, true, 3, false, true, true, false},
        {inside, false, 3, false, false, false, true},
        {inside, false, 2, true, false, false, false},
        {inside, false, 1, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Leaving the rectangle and pressing Shift both stop the timer. While the cursor stays
        // inside without Shift the timer runs on, and the mode 3 row also asks for the calendar to
        // be hidden.
        HoverTimerStep step =
            CalendarHoverTimer(w, c.cursor, c.shift, c.showCalendar, c.stayVisible);
        EXPECT_EQ(step.show, c.show) << c.cursor.x << " " << c.shift << " " << c.showCalendar;
        EXPECT_EQ(step.stopTimer, c.stop) << c.cursor.x << " " << c.showCalendar;
        EXPECT_EQ(step.hide, c.hide) << c.cursor.x << " " << c.showCalendar;
    }
}

} // namespace
} // namespace tw
