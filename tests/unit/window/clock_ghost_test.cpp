// The clock's ghost lock and its return from hide-on-hover, decided without the platform.
#include "calendar/calendar_window_rules.h"
#include "clock/clock_hit_test.h"
#include "clock/clock_tick_rules.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

constexpr HostRect kClockRect{100, 50, 200, 80};
constexpr HostPoint kInside{150, 60};
constexpr HostPoint kOutside{250, 60};

const char* Name(GhostChange c) {
    switch (c) {
        case GhostChange::None: return "none";
        case GhostChange::MakeSolid: return "solid";
        case GhostChange::MakeClickThrough: return "click-through";
    }
    return "?";
}

// Only the ghost lock outside the taskbar takes the mouse while Shift is held over the clock;
// every other lock mode and the docked clock answer nothing and keep their hover rectangle.
TEST(ClockGhostTest, EveryLockAndPlacementMode) {
    for (int lock = kLockFree; lock <= kLockGhost; ++lock) {
        for (int place = kPlaceOnDesktop; place <= kPlaceInTaskbar; ++place) {
            for (bool over : {false, true}) {
                for (bool shift : {false, true}) {
                    ClockWindowState clock;
                    clock.ghostSolid = false;
                    const GhostChange change = ClockGhostTest(clock, lock, place, kClockRect,
                                                              over ? kInside : kOutside, shift);
                    const bool ghost = lock == kLockGhost && place != kPlaceInTaskbar;
                    const GhostChange expected =
                        ghost && over && shift ? GhostChange::MakeSolid : GhostChange::None;
                    EXPECT_STREQ(Name(change), Name(expected))
                        << "lock " << lock << " place " << place << " over " << over << " shift "
                        << shift;
                    EXPECT_EQ(clock.ghostSolid, expected == GhostChange::MakeSolid);
                    EXPECT_EQ(clock.hoverRect.right, ghost ? kClockRect.right : 0);
                }
            }
        }
    }
}

// Shift held over the clock, held on, then let go or the cursor leaving: one change each way,
// and the same answers as the calendar's own ghost test gives on the same steps.
TEST(ClockGhostTest, ShiftHeldOverTheClockThenReleasedAsTheCalendarDoes) {
    const struct {
        HostPoint cursor;
        bool shift;
        GhostChange expected;
    } steps[] = {
        {kInside, false, GhostChange::None},             // click-through from the start
        {kInside, true, GhostChange::MakeSolid},         //
        {kInside, true, GhostChange::None},              // held: no flicker
        {kInside, false, GhostChange::MakeClickThrough}, // released
        {kInside, true, GhostChange::MakeSolid},         //
        {kOutside, true, GhostChange::MakeClickThrough}, // the cursor left
        {kOutside, false, GhostChange::None},            //
    };
    for (int place : {kPlaceOnDesktop, kPlaceNormal, kPlaceOnTop}) {
        ClockWindowState clock;
        CalendarWindowState calendar;
        for (const auto& step : steps) {
            const GhostChange change =
                ClockGhostTest(clock, kLockGhost, place, kClockRect, step.cursor, step.shift);
            EXPECT_STREQ(Name(change), Name(step.expected)) << "place " << place;
            EXPECT_STREQ(Name(change), Name(CalendarGhostTest(calendar, kLockGhost, kClockRect,
                                                              step.cursor, step.shift)));
        }
    }
}

// TIMER_HOVER: the clock hidden on hover returns once the cursor has left or Shift is held;
// a calendar shown by hovering goes with it, unless it is to stay visible.
TEST(ClockHoverTimer, EveryCalendarShowMode) {
    for (bool inside : {false, true}) {
        for (bool shift : {false, true}) {
            for (int show = kCalendarNever; show <= kCalendarAlways; ++show) {
                for (bool stay : {false, true}) {
                    const ClockHoverStep step = ClockHoverTimer(inside, shift, show, stay);
                    const bool returns = !inside || shift;
                    EXPECT_EQ(step.showClock, returns)
                        << inside << shift << " show " << show << " stay " << stay;
                    EXPECT_EQ(step.hideCalendar, returns && show == kCalendarOnHover && !stay)
                        << inside << shift << " show " << show << " stay " << stay;
                }
            }
        }
    }
}

} // namespace
} // namespace tw
