// Days of running in a few seconds: thousands of ticks and hover and ghost cycles leave the
// plugin's own count of objects where it was, and a stop with any window timer running leaves
// nothing behind.
#include <gtest/gtest.h>

#include "clock_window_rig.h"
#include "ledger_test.h"
#include "real_input.h"

namespace clocktest {
namespace {

// What the plugin holds, less the start-up timer, which ends by itself ten seconds in.
class LedgerRun : public frametest::LedgerTest {};

// Takes the held count once the clock stands, drives the timers by hand and expects the count to
// return to that figure. Lock mode 2 gets the ticks and the hover cycles, lock mode 3 the ghost
// cycles.
TEST_F(LedgerRun, TenThousandTicksAndAThousandHoverAndGhostCyclesLeaveTheCountsAsTheyWere) {
    for (int lock : {2, 3}) {
        SCOPED_TRACE("Lock Mode " + std::to_string(lock));
        ClockRun run(1, lock);
        HWND clock = run.StartClock();
        ASSERT_NE(clock, nullptr);
        const RECT place = run.ClockRect();
        const POINT over = Centre(place);
        const size_t live = frametest::Held(*ledger_);

        if (lock == 2) {
            // SendMessage runs the window procedure at once, so ten thousand ticks need no real
            // seconds to pass.
            for (int i = 0; i < 10000; ++i)
                SendMessageA(clock, WM_TIMER, kTimerTick, 0);
            EXPECT_TRUE(frametest::HoldsAgain(*ledger_, live))
                << "after the ticks: " << frametest::Held(*ledger_);
            for (int i = 0; i < 1000; ++i) {
                harness::MoveCursorTo(over.x, over.y);
                // One cycle is a hit test with the cursor over the clock, then a hover tick with
                // the cursor 30 pixels outside its old corner. The rectangle was taken beforehand,
                // as the clock may be hidden by then.
                SendMessageA(clock, WM_NCHITTEST, 0, MAKELPARAM(over.x, over.y));
                harness::MoveCursorTo(place.right + 30, place.bottom + 30);
                SendMessageA(clock, WM_TIMER, kTimerHover, 0);
            }
            EXPECT_TRUE(IsWindowVisible(clock));
        } else {
            harness::MoveCursorTo(over.x, over.y);
            KeyboardToTheShell(run.Shell());
            for (int i = 0; i < 1000; ++i) {
                harness::SendShift(true);
                // The short pump lets this thread take in the key change before the ghost tick
                // asks for it; the same holds for the release below.
                harness::PumpFor(1);
                SendMessageA(clock, WM_TIMER, kTimerGhost, 0);
                harness::SendShift(false);
                harness::PumpFor(1);
                SendMessageA(clock, WM_TIMER, kTimerGhost, 0);
            }
        }
        EXPECT_TRUE(frametest::HoldsAgain(*ledger_, live))
            << "after the cycles: " << frametest::Held(*ledger_);
        ParkCursor();
        run.Stop();
        // Stricter than the comparisons above: after the stop not one object may be left, whatever
        // the count was while running.
        EXPECT_TRUE(ledger_->Live().empty());
    }
}

TEST_F(LedgerRun, AStopWithAHoverClickOrGhostTimerRunningLeavesNothing) {
    const struct {
        const char* what;
        int lock;
        UINT_PTR timer;
    } cases[] = {{"hover", 2, kTimerHover}, {"click", 1, kTimerClick}, {"ghost", 3, kTimerGhost}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClockRun run(1, c.lock);
        HWND clock = run.StartClock();
        ASSERT_NE(clock, nullptr);
        const POINT over = Centre(run.ClockRect());
        harness::MoveCursorTo(over.x, over.y);
        // Hover and click need a message to start their timer; the ghost case sends none and
        // expects its timer to run from the start of the clock.
        if (c.timer == kTimerHover)
            SendMessageA(clock, WM_NCHITTEST, 0, MAKELPARAM(over.x, over.y));
        if (c.timer == kTimerClick)
            SendMessageA(clock, WM_LBUTTONUP, 0, 0);
        bool running = false;
        // A timer is recognised by its id after a colon in the ledger's text, so the hover case
        // looks for ":7".
        for (const std::string& object : ledger_->Live())
            running = running || object.find(":" + std::to_string(c.timer)) != std::string::npos;
        // Without this check the empty ledger after the stop would prove nothing about stopping
        // with a live timer.
        EXPECT_TRUE(running) << "the timer does not run";
        run.Stop();
        EXPECT_TRUE(ledger_->Live().empty());
        ParkCursor();
    }
}

} // namespace
} // namespace clocktest
