// A full-screen application in front: the shell tells the clock through the app bar
// notification, the clock goes to the bottom in every mode and only "on top" comes back.
#include <gtest/gtest.h>

#include <algorithm>

#include "clock_window_rig.h"

namespace clocktest {
namespace {

// Reads the window's extended style, which the system keeps in step when the window enters or
// leaves the topmost band.
bool Topmost(HWND window) {
    return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// Visible windows below it among its siblings, the shell's desktop aside.
int VisibleBelow(HWND window, HWND desktop) {
    int n = 0;
    // GW_HWNDNEXT walks down the z-order from the window, so zero means that no other visible
    // sibling lies beneath it.
    for (HWND next = GetWindow(window, GW_HWNDNEXT); next != nullptr;
         next = GetWindow(next, GW_HWNDNEXT)) {
        if (next != desktop && IsWindowVisible(next))
            ++n;
    }
    return n;
}

// Reads the whole log again on each call, which lets the pump loops below poll it for a line that
// has yet to be written.
bool Logged(const std::string& logPath, const std::string& text) {
    const auto lines = harness::LogLines(logPath);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// A full-screen window of another application, in front.
HWND FullScreenApplication() {
    WNDCLASSA c{};
    c.lpfnWndProc = PlainProc;
    c.hInstance = GetModuleHandleA(nullptr);
    c.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    c.lpszClassName = "TwFullScreen";
    RegisterClassA(&c);
    // Topmost and as large as the primary screen, so that it covers even the clock of mode 2,
    // which is topmost itself.
    HWND window = CreateWindowExA(WS_EX_TOPMOST, "TwFullScreen", "", WS_POPUP | WS_VISIBLE, 0, 0,
                                  GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                  nullptr, nullptr, c.hInstance, nullptr);
    SetForegroundWindow(window);
    return window;
}

TEST(ClockFullScreen, SinksInEveryModeAndOnlyOnTopComesBack) {
    // Each mode gets a shell, a clock and a log of its own, so a line found in the log belongs to
    // this round.
    for (int mode : {0, 1, 2, 3}) {
        SCOPED_TRACE("Clock Z-Order " + std::to_string(mode));
        ClockRun run(mode, 1);
        HWND clock = run.StartClock();
        ASSERT_NE(clock, nullptr);
        HWND desktop = shell::DesktopWindow(run.Shell());
        EXPECT_TRUE(Logged(run.logPath, "appbar new window="));
        EXPECT_EQ(Topmost(clock), mode == 2);

        HWND full = FullScreenApplication();
        ASSERT_TRUE(
            harness::PumpUntil([&] { return Logged(run.logPath, "appbar fullscreen on"); }, 3000));
        // The notification is logged before the clock need have moved, hence a second wait. Its
        // result is dropped on purpose: the two checks after it tell which half of the condition
        // failed.
        harness::PumpUntil([&] { return !Topmost(clock) && VisibleBelow(clock, desktop) == 0; },
                           3000);
        EXPECT_FALSE(Topmost(clock));
        EXPECT_EQ(VisibleBelow(clock, desktop), 0) << "not at the bottom";

        // The window goes before its class, because a class with a living window cannot be
        // unregistered, and the next round registers the same name again.
        DestroyWindow(full);
        UnregisterClassA("TwFullScreen", GetModuleHandleA(nullptr));
        ASSERT_TRUE(
            harness::PumpUntil([&] { return Logged(run.logPath, "appbar fullscreen off"); }, 3000));
        // Mode 2 has only to be topmost again; modes 0, 1 and 3 must be both not topmost and still
        // at the bottom.
        harness::PumpUntil(
            [&] {
                return Topmost(clock) == (mode == 2) &&
                       (mode == 2 || VisibleBelow(clock, desktop) == 0);
            },
            3000);
        EXPECT_EQ(Topmost(clock), mode == 2);
        if (mode != 2) {
            EXPECT_EQ(VisibleBelow(clock, desktop), 0) << "raised though not on top";
        }
        run.Stop();
        // Looked for after the stop, since the app bar is to be given back while the clock is
        // taken down.
        EXPECT_TRUE(Logged(run.logPath, "appbar remove window="));
    }
}

} // namespace
} // namespace clocktest
