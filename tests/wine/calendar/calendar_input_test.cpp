// The calendar under the user's mouse: the wheel, the double click back to today, the drag with
// its position written once at its end, and the context menu's "Скрыть Календарь".
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "calendar_rig.h"
#include "real_input.h"

namespace caltest {
namespace {

using harness::InputScript;

POINT MarginOf(const RECT& r) {
    return {r.left + 6, r.top + 100};
}

// The user's drag from the calendar's margin, 60 pixels right and 40 down.
bool DragBy60And40(const RECT& calendar) {
    const POINT from = MarginOf(calendar);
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
        harness::PumpFor(100);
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

TEST(CalendarMonths, AWheelNotchChangesTheMonthAndADoubleClickReturnsToToday) {
    CalendarRun run(3, {"Calendar Lock Mode=1"});
    ASSERT_TRUE(run.StartBoth());
    HWND calendar = run.Calendar();
    ASSERT_NE(calendar, nullptr);
    const RECT at = run.CalendarRect();
    Focus(calendar, at);
    const harness::ScreenPixels today = SettledPixels(calendar);

    SYSTEMTIME now;
    GetLocalTime(&now);
    // No wrap past December or January: step away from the end the month is at.
    SendWheel(now.wMonth == 12 ? -WHEEL_DELTA : WHEEL_DELTA);
    const harness::ScreenPixels other = PixelsOnceChanged(calendar, today, 3000);
    EXPECT_NE(other.pixels, today.pixels) << "the wheel did not change the month";

    const POINT p = MarginOf(at);
    InputScript twice;
    twice.stepMs = 40;
    twice.MoveTo(p.x, p.y).Press().Release().Press().Release();
    ASSERT_TRUE(clocktest::RunInput(twice));
    const harness::ScreenPixels back = PixelsOnceChanged(calendar, other, 3000);
    EXPECT_EQ(back.pixels, today.pixels) << "the double click did not return to today's month";
}

TEST(CalendarDrag, AnUnlockedCalendarMovesAndItsCornerIsWrittenOnceAtTheEnd) {
    CalendarRun run(3, {"Calendar Lock Mode=0"});
    ASSERT_TRUE(run.StartBoth());
    ASSERT_NE(run.Calendar(), nullptr);
    const RECT before = run.CalendarRect();
    ASSERT_TRUE(DragBy60And40(before));
    const RECT after = run.CalendarRect();
    EXPECT_EQ(after.left, before.left + 60);
    EXPECT_EQ(after.top, before.top + 40);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Calendar XPos", std::to_string(after.left)},
        {"Calendar YPos", std::to_string(after.top)}};
    EXPECT_EQ(CalendarPositionWrites(run.logPath), expected);
    run.Stop();
    const auto section = harness::ReadSection(run.configPath, "Tickwell");
    ASSERT_TRUE(section.has_value());
    EXPECT_EQ(section->at("Calendar XPos"), std::to_string(after.left));
    EXPECT_EQ(section->at("Calendar YPos"), std::to_string(after.top));
}

TEST(CalendarDrag, ALockedCalendarStaysAndWritesNothing) {
    CalendarRun run(3, {"Calendar Lock Mode=1"});
    ASSERT_TRUE(run.StartBoth());
    const RECT before = run.CalendarRect();
    ASSERT_TRUE(DragBy60And40(before));
    const RECT after = run.CalendarRect();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_TRUE(CalendarPositionWrites(run.logPath).empty());
}

TEST(CalendarLock, HideOnHoverComesBackOnceTheCursorLeavesInTheAlwaysMode) {
    CalendarRun run(3, {"Calendar Lock Mode=2"});
    ASSERT_TRUE(run.StartBoth());
    HWND calendar = run.Calendar();
    ASSERT_TRUE(Visible(calendar));
    const RECT at = run.CalendarRect();
    const POINT p = MarginOf(at);
    ASSERT_TRUE(harness::MoveCursorTo(p.x, p.y));
    EXPECT_GE(clocktest::MsUntil([&] { return !Visible(calendar); }, 2000), 0) << "not hidden";
    clocktest::ParkCursor();
    const int back = clocktest::MsUntil([&] { return Visible(calendar); }, 3000);
    EXPECT_GE(back, 0) << "not shown again";
    EXPECT_LE(back, 1000);
}

} // namespace
} // namespace caltest

namespace caltest {
namespace {

// Clicks the last item of the popup menu once one is shown, from a thread of its own while the
// test's thread sits in the menu's loop.
class LastMenuItemClicker {
public:
    LastMenuItemClicker()
        : thread_([this] {
              for (int i = 0; i < 100 && !clicked_; ++i) {
                  Sleep(50);
                  HWND menu = FindWindowA("#32768", nullptr);
                  if (menu == nullptr || !IsWindowVisible(menu))
                      continue;
                  Sleep(200);
                  RECT r = {};
                  GetWindowRect(menu, &r);
                  harness::MoveCursorTo(r.left + 30, r.bottom - 8);
                  Sleep(150);
                  INPUT press[2] = {};
                  press[0].type = press[1].type = INPUT_MOUSE;
                  press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
                  press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
                  SendInput(1, &press[0], sizeof(INPUT));
                  Sleep(60);
                  SendInput(1, &press[1], sizeof(INPUT));
                  clicked_ = true;
              }
          }) {}
    ~LastMenuItemClicker() { thread_.join(); }
    bool Clicked() const { return clicked_; }

private:
    std::atomic<bool> clicked_{false};
    std::thread thread_;
};

TEST(CalendarMenu, HideCalendarHidesItUntilTheMouseNextComesOverTheClock) {
    // "Stay Visible": no tick hides it, only the command (which also turns it off).
    CalendarRun run(1, {"Calendar Lock Mode=1", "Stay Visible=1"});
    ASSERT_TRUE(run.StartBoth());
    HWND calendar = run.Calendar();
    ASSERT_TRUE(Visible(calendar));
    const POINT overClock = clocktest::Centre(run.ClockRect());
    const POINT p = MarginOf(run.CalendarRect());

    {
        LastMenuItemClicker clicker;
        InputScript open;
        open.MoveTo(p.x, p.y).RightClick().Wait(2500);
        ASSERT_TRUE(clocktest::RunInput(open));
        EXPECT_TRUE(harness::PumpUntil([&] { return clicker.Clicked(); }, 5000));
    }
    EXPECT_GE(clocktest::MsUntil([&] { return !Visible(calendar); }, 2000), 0) << "not hidden";
    harness::PumpFor(1200);
    EXPECT_FALSE(Visible(calendar));
    EXPECT_EQ(harness::ReadSwitch(run.configPath, "Stay Visible"), true)
        << "hiding is in memory only";
    ASSERT_TRUE(harness::MoveCursorTo(overClock.x, overClock.y));
    EXPECT_GE(clocktest::MsUntil([&] { return Visible(calendar); }, 2000), 0) << "not back";
}

} // namespace
} // namespace caltest
