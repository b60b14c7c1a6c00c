// Waiting with messages pumped: a thread timer only fires through DispatchMessage, so its
// ticks prove the pumping.
#include "harness.h"

#include <gtest/gtest.h>

namespace {

// Needs no lock: the timer callback runs on the thread that dispatches the messages, which is the
// test's own.
int g_ticks = 0;

void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) {
    ++g_ticks;
}

struct ThreadTimer {
    UINT_PTR id;
    // Without a window SetTimer ignores the id passed in and returns a new one, which KillTimer
    // needs. The count can be reset after the timer starts, since no tick arrives before messages
    // are pumped.
    explicit ThreadTimer(UINT ms) : id(SetTimer(nullptr, 0, ms, CountTick)) { g_ticks = 0; }
    ~ThreadTimer() { KillTimer(nullptr, id); }
};

TEST(PumpUntil, ReturnsOnceTheConditionHolds) {
    ThreadTimer timer(10);
    ASSERT_NE(timer.id, 0u);
    EXPECT_TRUE(harness::PumpUntil([] { return g_ticks >= 3; }, 5000));
    EXPECT_GE(g_ticks, 3);
}

TEST(PumpUntil, PumpsUntilTheTimeOutWhenTheConditionNeverHolds) {
    ThreadTimer timer(10);
    const ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(harness::PumpUntil([] { return false; }, 100));
    EXPECT_GE(GetTickCount64() - start, 100u);
    EXPECT_GT(g_ticks, 0);
}

TEST(PumpUntil, ChecksTheConditionBeforeWaiting) {
    // A timeout of 0 still gives true, because the condition is tested before the clock.
    EXPECT_TRUE(harness::PumpUntil([] { return true; }, 0));
    EXPECT_FALSE(harness::PumpUntil([] { return false; }, 0));
}

TEST(PumpUntil, LeavesWmQuitForTheCallersLoop) {
    PostQuitMessage(7);
    EXPECT_FALSE(harness::PumpUntil([] { return false; }, 30));
    MSG msg;
    // PumpUntil took the message out and posted it again with its code. Removing it here also
    // keeps it from the tests that follow on this thread.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

// Two timers of one window, 20 and 45 ms: each counter sees only its own, nested ones too, and
// a tick counted has been handled.
int g_handled = 0;

LRESULT CALLBACK CountHandled(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_TIMER carries the timer's id in wParam, so ticks of timer 2 aren't counted here.
    if (message == WM_TIMER && wParam == 1)
        ++g_handled;
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(TimerCount, CountsTheTicksOfOneTimerOfOneWindowAsTheyAreHandled) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = CountHandled;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TimerCountTest";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  wc.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    g_handled = 0;
    SetTimer(window, 1, 20, nullptr);
    SetTimer(window, 2, 45, nullptr);
    {
        // The counters form a chain, newest first, so they must go in reverse order of creation,
        // as locals of one block do.
        harness::TimerCount fast(window, 1);
        harness::TimerCount slow(window, 2);
        harness::TimerCount none(window, 3);
        EXPECT_TRUE(harness::PumpUntil([&] { return slow.Count() >= 3; }, 5000));
        // Three slow ticks take about 135 ms, time for some six fast ones.
        EXPECT_GT(fast.Count(), slow.Count());
        EXPECT_EQ(none.Count(), 0);
        // A tick is counted when it leaves the queue and dispatched before PumpUntil tests its
        // condition again, so both numbers agree here.
        EXPECT_EQ(g_handled, fast.Count());
    }
    EXPECT_TRUE(harness::PumpTicks(window, 1, 4, 5000));
    // No timer 3 exists, so this runs out its 100 ms.
    EXPECT_FALSE(harness::PumpTicks(window, 3, 1, 100));
    DestroyWindow(window);
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
}

} // namespace
