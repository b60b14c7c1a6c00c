// The calendar's menu opened by the user's right click in each of its lock modes, and the one
// menu state the clock and the calendar share: while either menu is open neither window takes
// the mouse, and a calendar shown by hovering stays while the clock's menu is open.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "calendar_rig.h"
#include "real_input.h"

namespace caltest {
namespace {

constexpr UINT kDateTime = 0x0403;

bool MenuShown() {
    for (HWND menu = FindWindowExA(nullptr, nullptr, "#32768", nullptr); menu != nullptr;
         menu = FindWindowExA(nullptr, menu, "#32768", nullptr))
        if (IsWindowVisible(menu))
            return true;
    return false;
}

void PressEscape() {
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
}

// From a thread of its own (this one sits in the menu's loop meanwhile): waits for the menu to
// show, runs `whileOpen`, then dismisses the menu with Esc.
class WhileMenuOpen {
public:
    explicit WhileMenuOpen(std::function<void()> whileOpen)
        : thread_([this, whileOpen] {
              for (int i = 0; i < 300 && !MenuShown(); ++i)
                  Sleep(30);
              seen_ = MenuShown();
              if (seen_) {
                  Sleep(150);
                  whileOpen();
              }
              // Esc until it is gone: on a busy display a key is now and then lost.
              for (int i = 0; i < 20 && MenuShown(); ++i) {
                  PressEscape();
                  Sleep(200);
              }
              done_ = true;
          }) {}
    ~WhileMenuOpen() { thread_.join(); }
    WhileMenuOpen(const WhileMenuOpen&) = delete;
    WhileMenuOpen& operator=(const WhileMenuOpen&) = delete;
    bool Done() const { return done_; }
    bool Seen() const { return seen_; }

private:
    std::atomic<bool> done_{false}, seen_{false};
    std::thread thread_;
};

// What the window answers WM_NCHITTEST at its centre, asked from another thread.
LRESULT HitAtCentre(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    const POINT p = clocktest::Centre(r);
    DWORD_PTR answer = 0xFFFF;
    SendMessageTimeoutA(window, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y), SMTO_ABORTIFHUNG, 3000,
                        &answer);
    return static_cast<LRESULT>(answer);
}

bool ClickThrough(HWND window) {
    return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
}

// The user's right click at `at`, with `hand` on the menu it opens; true once the hand is done.
bool RightClickWith(POINT at, const WhileMenuOpen& hand) {
    harness::InputScript click;
    click.MoveTo(at.x, at.y).RightClick();
    if (!clocktest::RunInput(click))
        return false;
    const bool done = harness::PumpUntil([&] { return hand.Done(); }, 20000);
    harness::PumpFor(200);
    return done;
}

// Unlocked (the system's caption, dragged by any point), locked, hidden on hover unless Shift
// is held, ghost unless Shift is held over it: a right click opens the menu in each, and the
// item chosen in it is carried out.
TEST(CalendarMenuModes, ARightClickOpensItInEveryLockModeAndItsItemIsCarriedOut) {
    for (int lock = 0; lock <= 3; ++lock) {
        SCOPED_TRACE("Calendar Lock Mode " + std::to_string(lock));
        const bool shift = lock >= 2;
        CalendarRun run(3, {"Calendar Lock Mode=" + std::to_string(lock)});
        ASSERT_TRUE(run.StartBoth());
        HWND calendar = run.Calendar();
        ASSERT_TRUE(Visible(calendar));
        const POINT at = MarginOf(run.CalendarRect());
        if (shift) {
            clocktest::KeyboardToTheShell(run.Shell());
            harness::InputScript hold;
            hold.ShiftDown().MoveTo(at.x, at.y, 4);
            ASSERT_TRUE(clocktest::RunInput(hold));
            if (lock == 3) {
                ASSERT_GE(clocktest::MsUntil([&] { return !ClickThrough(calendar); }, 5000), 0)
                    << "the ghost calendar did not take the mouse with Shift held";
            }
        }
        MouseMessages messages(calendar);
        MenuPicker picker(kDateTime);
        harness::InputScript click;
        click.MoveTo(at.x, at.y).RightClick();
        ASSERT_TRUE(clocktest::RunInput(click));
        EXPECT_TRUE(harness::PumpUntil([&] { return picker.Done(); }, 15000));
        EXPECT_FALSE(picker.Items().empty()) << "no menu opened";
        EXPECT_TRUE(harness::PumpUntil([&] { return run.Counters().dateTimeRequests == 1; }, 5000))
            << "the chosen item was not carried out";
        // Unlocked, the calendar is the system's caption: the release is a non-client message.
        EXPECT_TRUE(messages.Seen(lock == 0 ? WM_NCRBUTTONUP : WM_RBUTTONUP));
        if (shift) {
            harness::InputScript release;
            release.ShiftUp();
            ASSERT_TRUE(clocktest::RunInput(release));
        }
        clocktest::ParkCursor();
        EXPECT_TRUE(Visible(calendar));
        run.Stop();
    }
}

// One menu at a time for both windows: while the calendar's menu or the clock's is open, the
// other window lets the mouse be too (nothing hides, nothing starts a drag).
TEST(OneMenuState, WhileEitherMenuIsOpenNeitherWindowTakesTheMouse) {
    CalendarRun run(3, {"Calendar Lock Mode=1"});
    ASSERT_TRUE(run.StartBoth());
    HWND clock = run.Clock();
    HWND calendar = run.Calendar();
    ASSERT_TRUE(Visible(calendar));
    ASSERT_EQ(HitAtCentre(clock), HTCLIENT);
    ASSERT_EQ(HitAtCentre(calendar), HTCLIENT);
    const struct {
        const char* menuOf;
        POINT at;
    } cases[] = {{"the calendar", MarginOf(run.CalendarRect())},
                 {"the clock", clocktest::Centre(run.ClockRect())}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("the menu of ") + c.menuOf);
        LRESULT clockHit = -1, calendarHit = -1;
        WhileMenuOpen hand([&] {
            clockHit = HitAtCentre(clock);
            calendarHit = HitAtCentre(calendar);
        });
        ASSERT_TRUE(RightClickWith(c.at, hand));
        ASSERT_TRUE(hand.Seen()) << "no menu opened";
        EXPECT_EQ(clockHit, HTNOWHERE) << "the clock";
        EXPECT_EQ(calendarHit, HTNOWHERE) << "the calendar";
        // And each takes the mouse again once the menu has closed.
        EXPECT_EQ(HitAtCentre(clock), HTCLIENT);
        EXPECT_EQ(HitAtCentre(calendar), HTCLIENT);
        clocktest::ParkCursor();
        harness::PumpFor(GetDoubleClickTime() + 100);
    }
}

// A calendar shown while the mouse is over the clock stays while the clock's right-click menu is
// open, though the mouse has gone from both; once the menu has closed it hides as before.
TEST(OneMenuState, StayVisibleHoldsWhileTheClocksRightClickMenuIsOpen) {
    CalendarRun run(1, {"Calendar Lock Mode=1", "Stay Visible=0"});
    ASSERT_TRUE(run.StartBoth());
    HWND calendar = run.Calendar();
    ASSERT_FALSE(Visible(calendar));
    const POINT overClock = clocktest::Centre(run.ClockRect());
    bool shown = false;
    for (int step = 0; step < 3 && !shown; ++step) {
        ASSERT_TRUE(harness::MoveCursorTo(overClock.x + step, overClock.y));
        shown = clocktest::MsUntil([&] { return Visible(calendar); }, 3000) >= 0;
    }
    ASSERT_TRUE(shown) << "not shown over the clock";
    std::atomic<bool> stayedOpen{false};
    WhileMenuOpen hand([&] {
        // Away from both windows and from the menu, for two ticks and more.
        harness::MoveCursorTo(20, 20);
        Sleep(2500);
        stayedOpen = Visible(calendar);
    });
    ASSERT_TRUE(RightClickWith(overClock, hand));
    ASSERT_TRUE(hand.Seen()) << "no menu opened";
    EXPECT_TRUE(stayedOpen) << "the calendar hid while the menu was open";
    clocktest::ParkCursor();
    EXPECT_GE(clocktest::MsUntil([&] { return !Visible(calendar); }, 4000), 0)
        << "\"Stay Visible\" was not given back after the menu";
    run.Stop();
    EXPECT_EQ(harness::ReadSwitch(run.configPath, "Stay Visible"), false);
}

} // namespace
} // namespace caltest
