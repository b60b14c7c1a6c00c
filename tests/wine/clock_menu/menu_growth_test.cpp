// A thousand menus opened and dismissed leave the plugin's own count of objects where it was,
// and a stop that comes while the menu is open returns and leaves nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "calendar_rig.h"
#include "ledger_test.h"
#include "menu_rig.h"

namespace menutest {
namespace {

constexpr UINT kMsgTrayIcon = WM_USER + 6;

// What the plugin holds, less the start-up timer, which ends by itself ten seconds in.
bool MenuShown() {
    return !harness::TopWindows("#32768").empty();
}

// Watches from a thread of its own whether a menu shows and, should the loop hang on it past
// `giveUpMs`, dismisses it by a click beside it so that the test fails instead of hanging.
class MenuWatch {
public:
    explicit MenuWatch(DWORD giveUpMs)
        : thread_([this, giveUpMs] {
              const DWORD start = GetTickCount();
              while (watching_) {
                  sawMenu_ = sawMenu_ || MenuShown();
                  if (GetTickCount() - start > giveUpMs && MenuShown()) {
                      harness::InputScript away;
                      away.MoveTo(20, 20).Press().Release();
                      away.Start();
                      away.Join();
                  }
                  Sleep(20);
              }
          }) {}
    ~MenuWatch() { Finish(); }
    MenuWatch(const MenuWatch&) = delete;
    MenuWatch& operator=(const MenuWatch&) = delete;
    // Ends the watch; whether a menu was seen.
    bool Finish() {
        watching_ = false;
        if (thread_.joinable())
            thread_.join();
        return sawMenu_;
    }

private:
    std::atomic<bool> watching_{true}, sawMenu_{false};
    std::thread thread_;
};

// Ends the menu open on this thread as soon as the menu's own loop handles the message posted
// to it, counting the menus it found open.
class MenuCloser {
public:
    MenuCloser() {
        WNDCLASSA c{};
        c.lpfnWndProc = Proc;
        c.hInstance = GetModuleHandleA(nullptr);
        c.lpszClassName = "MenuCloser";
        RegisterClassA(&c);
        window_ = CreateWindowExA(0, c.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  c.hInstance, nullptr);
    }
    ~MenuCloser() {
        DestroyWindow(window_);
        UnregisterClassA("MenuCloser", GetModuleHandleA(nullptr));
    }
    void Arm() const { PostMessageA(window_, kEnd, 0, 0); }
    static inline int ended = 0;

private:
    static constexpr UINT kEnd = WM_APP + 1;
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == kEnd) {
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            if (GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE))
                ++ended;
            EndMenu();
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
    HWND window_ = nullptr;
};

class MenuLedgerRun : public frametest::LedgerTest {};

TEST_F(MenuLedgerRun, AThousandMenusOpenedAndDismissedLeaveTheCountsAsTheyWere) {
    MenuRun run({"Alarm 0 Time (24H Format)=07:30", "Message 0=Подъём"});
    HWND clock = run.StartWithInfo();
    ASSERT_NE(clock, nullptr);
    const size_t held = frametest::Held(*ledger_);
    const int createdBefore = ledger_->Created();
    MenuCloser closer;
    MenuCloser::ended = 0;
    // Half from a right click on the clock, half from the tray icon's right press.
    const struct {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } ways[] = {{"right click", WM_RBUTTONUP, 0, 0},
                {"tray icon", kMsgTrayIcon, kClockTrayId, WM_RBUTTONDOWN}};
    for (const auto& way : ways) {
        const DWORD start = GetTickCount();
        for (int i = 0; i < 500; ++i) {
            closer.Arm();
            SendMessageA(clock, way.message, way.wParam, way.lParam);
        }
        const DWORD took = GetTickCount() - start;
        std::printf(
            "[ figure ] 500 menus by the %s opened and dismissed in %lu ms (%.2f ms each)\n",
            way.what, static_cast<unsigned long>(took), took / 500.0);
    }
    EXPECT_EQ(MenuCloser::ended, 1000);
    // Each menu: the main one and its five submenus, all destroyed again.
    EXPECT_EQ(ledger_->Created() - createdBefore, 6000);
    EXPECT_TRUE(harness::PumpUntil([&] { return frametest::Held(*ledger_) <= held; }, 3000))
        << frametest::Held(*ledger_) << " held, " << held << " before";
    EXPECT_EQ(LogFind(run.logPath, "host HOST_MODAL_BEGIN").size(), 500u);
    EXPECT_EQ(LogFind(run.logPath, "host HOST_MODAL_END depth=0").size(), 500u);
    run.Stop();
    EXPECT_TRUE(ledger_->Live().empty());
}

// The shell's timed run ends while the menu is open: the shell ends the menu, its loop returns
// and the stop that follows leaves nothing.
TEST_F(MenuLedgerRun, TheShellsTimedStopWithTheMenuOpenReturnsAndLeavesNothing) {
    MenuRun run;
    ASSERT_NE(run.StartClock(), nullptr);
    const POINT at = clocktest::Centre(run.ClockRect());
    MenuWatch watch(12000);
    harness::InputScript click;
    click.MoveTo(at.x, at.y).RightClick();
    click.Start();
    const DWORD start = GetTickCount();
    shell::RunMessageLoop(run.Shell(), 2);
    const DWORD took = GetTickCount() - start;
    click.Join();
    EXPECT_TRUE(watch.Finish()) << "the menu never opened";
    EXPECT_LT(took, 8000u) << "the loop returned only after " << took << " ms";
    EXPECT_FALSE(MenuShown());
    EXPECT_EQ(LogFind(run.logPath, "shell run time is over").size(), 1u);
    run.Stop();
    EXPECT_TRUE(ledger_->Live().empty());
}

harness::PluginShell* stopping = nullptr;
bool startAgain = false;

void CALLBACK StopNow(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (stopping == nullptr)
        return;
    stopping->Stop();
    if (startAgain)
        stopping->Start();
}

// A host that stops the plugin from a timer while a menu is open, and may start it again at
// once: the stop runs inside the menu's loop, ends the menu, and the menu's caller touches
// nothing of the run that is gone, nor of the new one that has taken its place. The calendar
// shown by hovering and set to stay visible stays in the new run.
TEST_F(MenuLedgerRun, AStopFromInsideTheMenusLoopEndsItAndLeavesNothing) {
    enum class Target { Clock, Calendar };
    const struct {
        const char* what;
        Target target;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } ways[] = {{"right click on the clock", Target::Clock, WM_RBUTTONUP, 0, 0},
                {"tray icon", Target::Clock, kMsgTrayIcon, kClockTrayId, WM_RBUTTONDOWN},
                {"right click on the calendar", Target::Calendar, WM_RBUTTONUP, 0, 0}};
    for (bool again : {false, true}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(way.what) + (again ? ", started again" : ""));
            caltest::CalendarRun run(1, VoiceLines({"Stay Visible=1"}));
            ASSERT_TRUE(run.StartBoth());
            HWND target = way.target == Target::Clock ? run.Clock() : run.Calendar();
            ASSERT_NE(target, nullptr);
            MenuWatch watch(8000);
            stopping = &run;
            startAgain = again;
            SetTimer(nullptr, 0, 500, StopNow);
            const DWORD start = GetTickCount();
            SendMessageA(target, way.message, way.wParam, way.lParam);
            const DWORD took = GetTickCount() - start;
            stopping = nullptr;
            EXPECT_TRUE(watch.Finish());
            EXPECT_EQ(run.Started(), again);
            EXPECT_LT(took, 6000u) << "the menu ended only after " << took << " ms";
            EXPECT_FALSE(MenuShown());
            if (again) {
                ASSERT_NE(run.Clock(), nullptr);
                HWND calendar = run.Calendar();
                ASSERT_NE(calendar, nullptr);
                clocktest::ParkCursor();
                harness::PumpFor(1500); // a tick or two with the cursor over neither window
                EXPECT_TRUE(caltest::Visible(calendar)) << "\"Stay Visible\" lost";
                // Both windows take the mouse: no menu is open in the new run.
                const POINT over = clocktest::Centre(run.ClockRect());
                EXPECT_EQ(SendMessageA(run.Clock(), WM_NCHITTEST, 0, MAKELPARAM(over.x, over.y)),
                          HTCLIENT);
                run.Stop();
            }
            EXPECT_TRUE(ledger_->Live().empty());
        }
    }
}

} // namespace
} // namespace menutest
