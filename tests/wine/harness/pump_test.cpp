// Waiting with messages pumped: a thread timer only fires through DispatchMessage, so its
// ticks prove the pumping.
#include "harness.h"

#include <gtest/gtest.h>

namespace {

int g_ticks = 0;

void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) {
    ++g_ticks;
}

struct ThreadTimer {
    UINT_PTR id;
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
    EXPECT_TRUE(harness::PumpUntil([] { return true; }, 0));
    EXPECT_FALSE(harness::PumpUntil([] { return false; }, 0));
}

TEST(PumpUntil, LeavesWmQuitForTheCallersLoop) {
    PostQuitMessage(7);
    EXPECT_FALSE(harness::PumpUntil([] { return false; }, 30));
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

} // namespace
