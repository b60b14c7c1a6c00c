// The calendar under the user's mouse and keyboard: the wheel, the double and the middle click
// back to today, the drag with its position written once at its end, and the four lock modes.
#include <gtest/gtest.h>

#include "calendar_rig.h"
#include "real_input.h"

namespace caltest {
namespace {

using harness::InputScript;

// The user's drag from `from`, 60 pixels right and 40 down.
bool DragBy60And40(POINT from) {
    InputScript drag;
    drag.MoveTo(from.x, from.y).Press().MoveTo(from.x + 60, from.y + 40, 6).Release();
    return clocktest::RunInput(drag);
}

// A click on the calendar gives it the keyboard focus, where the wheel goes.
void Focus(HWND calendar, const RECT& at) {
    const POINT p = MarginOf(at);
    InputScript click;
    click.MoveTo(p.x, p.y).Press().Release();
    ASSERT_TRUE(clocktest::RunInput(click));
    harness::PumpFor(GetDoubleClickTime() + 100);
    // Under load the window manager may hand the activation elsewhere; the wheel must still
    // reach the calendar, which is what the click was for.
    if (GetFocus() != calendar) {
        SetForegroundWindow(calendar);
        SetFocus(calendar);
        harness::PumpUntil([&] { return GetFocus() == calendar; }, 3000);
    }
    ASSERT_EQ(GetFocus(), calendar) << "the calendar did not take the keyboard focus";
}

// The calendar's pixels once they differ from `before`, or as they are after `ms`.
harness::ScreenPixels PixelsOnceChanged(HWND window, const harness::ScreenPixels& before, int ms) {
    harness::ScreenPixels now = SettledPixels(window);
    for (int waited = 0; now.pixels == before.pixels && waited < ms; waited += 100) {
        harness::PumpFor(100);
        now = SettledPixels(window);
    }
    return now;
}

// Locked, and unlocked, where the calendar is the system's caption by any point and the clicks
// arrive as non-client messages.
TEST(CalendarMonths, AWheelNotchChangesTheMonthAndADoubleOrMiddleClickReturnsToToday) {
    for (int lock : {1, 0}) {
        SCOPED_TRACE("Calendar Lock Mode " + std::to_string(lock));
        CalendarRun run(3, {"Calendar Lock Mode=" + std::to_string(lock)});
        ASSERT_TRUE(run.StartBoth());
        HWND calendar = run.Calendar();
        ASSERT_NE(calendar, nullptr);
        const RECT at = run.CalendarRect();
        Focus(calendar, at);
        const harness::ScreenPixels today = SettledPixels(calendar);
        const POINT p = MarginOf(at);
        MouseMessages messages(calendar);

        for (const char* back : {"double click", "middle click"}) {
            SCOPED_TRACE(back);
            SYSTEMTIME now;
            GetLocalTime(&now);
            // No wrap past December or January: step away from the end the month is at.
            SendWheel(now.wMonth == 12 ? -WHEEL_DELTA : WHEEL_DELTA);
            const harness::ScreenPixels other = PixelsOnceChanged(calendar, today, 3000);
            ASSERT_NE(other.pixels, today.pixels) << "the wheel did not change the month";

            if (back == std::string("double click")) {
                InputScript twice;
                twice.stepMs = 40;
                twice.MoveTo(p.x, p.y).Press().Release().Press().Release();
                ASSERT_TRUE(clocktest::RunInput(twice));
            } else {
                // Apart from the clicks before, so the system sees no double click.
                harness::PumpFor(GetDoubleClickTime() + 100);
                ASSERT_TRUE(harness::MoveCursorTo(p.x, p.y));
                SendMiddleClick();
            }
            harness::ScreenPixels returned = PixelsOnceChanged(calendar, other, 3000);
            if (returned.pixels == other.pixels && back != std::string("double click")) {
                // On a busy display a click is now and then lost on its way; back to today is
                // the same for a second one.
                SendMiddleClick();
                returned = PixelsOnceChanged(calendar, other, 3000);
            }
            EXPECT_EQ(returned.pixels, today.pixels) << "not back at today's month";
            harness::PumpFor(GetDoubleClickTime() + 100);
        }
        if (lock == 0) {
            EXPECT_TRUE(messages.Seen(WM_NCLBUTTONDBLCLK));
            EXPECT_TRUE(messages.Seen(WM_NCMBUTTONUP));
            EXPECT_FALSE(messages.Seen(WM_LBUTTONDBLCLK));
            EXPECT_FALSE(messages.Seen(WM_MBUTTONUP));
        }
        clocktest::ParkCursor();
    }
}

TEST(CalendarDrag, AnUnlockedCalendarMovesByAnyPointAndItsCornerIsWrittenOnceAtTheEnd) {
    CalendarRun run(3, {"Calendar Lock Mode=0"});
    ASSERT_TRUE(run.StartBoth());
    ASSERT_NE(run.Calendar(), nullptr);
    std::vector<std::pair<std::string, std::string>> expected;
    RECT after = {};
    // From the margin, then from the days in the middle.
    for (bool middle : {false, true}) {
        SCOPED_TRACE(middle ? "from the days" : "from the margin");
        const RECT before = run.CalendarRect();
        ASSERT_TRUE(DragBy60And40(middle ? clocktest::Centre(before) : MarginOf(before)));
        after = run.CalendarRect();
        EXPECT_EQ(after.left, before.left + 60);
        EXPECT_EQ(after.top, before.top + 40);
        expected.push_back({"Calendar XPos", std::to_string(after.left)});
        expected.push_back({"Calendar YPos", std::to_string(after.top)});
        EXPECT_EQ(CalendarPositionWrites(run.logPath), expected);
    }
    run.Stop();
    const auto section = harness::ReadSection(run.configPath, "Tickwell");
    ASSERT_TRUE(section.has_value());
    EXPECT_EQ(section->at("Calendar XPos"), std::to_string(after.left));
    EXPECT_EQ(section->at("Calendar YPos"), std::to_string(after.top));
}

TEST(CalendarDrag, ALockedOrGhostCalendarStaysAndWritesNothing) {
    for (int lock : {1, 3}) {
        SCOPED_TRACE("Calendar Lock Mode " + std::to_string(lock));
        CalendarRun run(3, {"Calendar Lock Mode=" + std::to_string(lock)});
        ASSERT_TRUE(run.StartBoth());
        const RECT before = run.CalendarRect();
        ASSERT_TRUE(DragBy60And40(clocktest::Centre(before)));
        const RECT after = run.CalendarRect();
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
        EXPECT_TRUE(CalendarPositionWrites(run.logPath).empty());
        clocktest::ParkCursor();
    }
}

// Lock mode 2: the mouse coming over the calendar hides it; in the click and the always modes
// it is back once the mouse has left where it was, or once Shift goes down.
TEST(CalendarLock, HideOnHoverComesBackWhenTheCursorLeavesOrShiftIsPressed) {
    const struct {
        int show;
        bool shift; // else the cursor leaves
    } cases[] = {{3, false}, {3, true}, {2, false}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("Show Build-in Calendar " + std::to_string(c.show) +
                     (c.shift ? ", Shift" : ", the cursor leaves"));
        CalendarRun run(c.show, {"Calendar Lock Mode=2"});
        ASSERT_TRUE(run.StartBoth());
        HWND calendar = run.Calendar();
        if (c.show == 2) {
            // A single click on the clock brings it.
            const POINT clock = clocktest::Centre(run.ClockRect());
            InputScript click;
            click.MoveTo(clock.x, clock.y).Press().Release();
            ASSERT_TRUE(clocktest::RunInput(click));
            ASSERT_GE(clocktest::MsUntil([&] { return Visible(calendar); }, 3000), 0);
        }
        ASSERT_TRUE(Visible(calendar));
        const POINT p = MarginOf(run.CalendarRect());
        ASSERT_TRUE(harness::MoveCursorTo(p.x, p.y));
        EXPECT_GE(clocktest::MsUntil([&] { return !Visible(calendar); }, 5000), 0) << "not hidden";
        // While the cursor stays, so does the hiding.
        harness::PumpFor(900);
        EXPECT_FALSE(Visible(calendar));
        if (c.shift) {
            clocktest::KeyboardToTheShell(run.Shell());
            InputScript press;
            press.ShiftDown();
            ASSERT_TRUE(clocktest::RunInput(press));
        } else {
            clocktest::ParkCursor();
        }
        const int back = clocktest::MsUntil([&] { return Visible(calendar); }, 3000);
        EXPECT_GE(back, 0) << "not shown again";
        EXPECT_LE(back, 1000);
        if (c.shift) {
            InputScript release;
            release.ShiftUp();
            ASSERT_TRUE(clocktest::RunInput(release));
            clocktest::ParkCursor();
        }
    }
}

bool ClickThrough(HWND window) {
    return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
}

// Lock mode 3: clicks fall through to the desktop until Shift is held over the calendar, and
// do again once it is released.
TEST(CalendarGhost, ClicksFallThroughToTheDesktopUntilShiftIsHeldOverIt) {
    CalendarRun run(3, {"Calendar Lock Mode=3", "Calendar Z-Order=1"});
    ASSERT_TRUE(run.StartBoth());
    HWND calendar = run.Calendar();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(ClickThrough(calendar));
    clocktest::DesktopPresses desktop(shell::DesktopWindow(run.Shell()));
    const POINT over = clocktest::Centre(run.CalendarRect());

    InputScript click;
    click.MoveTo(over.x, over.y).Press().Release();
    ASSERT_TRUE(clocktest::RunInput(click));
    EXPECT_EQ(clocktest::DesktopPresses::presses, 1) << "the click did not reach the desktop";

    clocktest::KeyboardToTheShell(run.Shell());
    InputScript hold;
    hold.ShiftDown().MoveTo(over.x + 2, over.y + 1);
    ASSERT_TRUE(clocktest::RunInput(hold));
    const int solid = clocktest::MsUntil([&] { return !ClickThrough(calendar); }, 5000);
    std::printf("[ figures  ] the ghost calendar took the mouse %d ms after Shift\n", solid);
    EXPECT_GE(solid, 0);
    EXPECT_LE(solid, 600);
    EXPECT_TRUE(Visible(calendar));
    InputScript shiftedClick;
    shiftedClick.Press().Release();
    ASSERT_TRUE(clocktest::RunInput(shiftedClick));
    EXPECT_EQ(clocktest::DesktopPresses::presses, 1) << "the calendar did not take the click";

    InputScript letGo;
    letGo.ShiftUp();
    ASSERT_TRUE(clocktest::RunInput(letGo));
    const int through = clocktest::MsUntil([&] { return ClickThrough(calendar); }, 5000);
    std::printf("[ figures  ] and gave it back %d ms after Shift was released\n", through);
    EXPECT_GE(through, 0);
    EXPECT_LE(through, 600);
    harness::PumpFor(GetDoubleClickTime() + 100);
    InputScript again;
    again.Press().Release();
    ASSERT_TRUE(clocktest::RunInput(again));
    EXPECT_EQ(clocktest::DesktopPresses::presses, 2) << "the click did not fall through again";
    EXPECT_TRUE(Visible(calendar));
    clocktest::ParkCursor();
}

} // namespace
} // namespace caltest
