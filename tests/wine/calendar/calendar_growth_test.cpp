// Days of running with the calendar always shown, in seconds: ten thousand ticks and a thousand
// month changes (half on each output path) leave the plugin's own count of objects where it
// was, with the time one month change takes (DrawCalendar and the output).
#include <gtest/gtest.h>

#include <cstdio>

#include "bench_support.h"
#include "calendar_rig.h"
#include "ledger_test.h"

namespace caltest {
namespace {

// What the plugin holds, less the start-up timer, which ends by itself ten seconds in.
class CalendarLedger : public frametest::LedgerTest {};

TEST_F(CalendarLedger, TenThousandTicksAndAThousandMonthChangesLeaveTheCountsAsTheyWere) {
    for (int zOrder : {1, 0}) {
        const char* path = zOrder == 1 ? "layered" : "region";
        SCOPED_TRACE(path);
        CalendarRun run(3, {"Calendar Z-Order=" + std::to_string(zOrder)});
        ASSERT_TRUE(run.StartBoth());
        HWND calendar = run.Calendar();
        HWND clock = run.Clock();
        ASSERT_NE(calendar, nullptr);
        ASSERT_TRUE(Visible(calendar));
        // One change each way first, so anything made once is made.
        SendMessageA(calendar, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
        SendMessageA(calendar, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
        UpdateWindow(calendar);
        harness::PumpFor(100);
        const size_t live = frametest::Held(*ledger_);

        if (zOrder == 1) {
            for (int i = 0; i < 10000; ++i)
                SendMessageA(clock, WM_TIMER, clocktest::kTimerTick, 0);
            EXPECT_TRUE(frametest::HoldsAgain(*ledger_, live))
                << "after the ticks: " << frametest::Held(*ledger_);
            EXPECT_TRUE(Visible(calendar));
        }

        const int kChanges = 500; // on each path
        const double cpu = 1000 * bench::ThreadCpuSeconds();
        const double wall = 1000 * bench::WallSeconds();
        for (int i = 0; i < kChanges; ++i) {
            // Up from January and back: every message changes the month.
            const short delta = static_cast<short>(i % 2 == 0 ? WHEEL_DELTA : -WHEEL_DELTA);
            SendMessageA(calendar, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
            UpdateWindow(calendar); // the region path paints now
        }
        GdiFlush();
        std::printf("[ figures  ] %s calendar: %.3f ms wall, %.3f ms of this thread's CPU per "
                    "month change (DrawCalendar and the output)\n",
                    path, (1000 * bench::WallSeconds() - wall) / kChanges,
                    (1000 * bench::ThreadCpuSeconds() - cpu) / kChanges);
        EXPECT_TRUE(frametest::HoldsAgain(*ledger_, live))
            << "after the month changes: " << frametest::Held(*ledger_);
        run.Stop();
        EXPECT_TRUE(ledger_->Live().empty());
    }
}

// A month change makes no GDI object (nor anything else) on either path, once the first
// changes have made what is kept: the calendar's pictures, its texts, the rasteriser's bitmap.
// A run that meets the turn of a minute may see the scheduler start a thread, so a round with
// a creation is tried again; a redraw that makes something makes it in every round.
TEST_F(CalendarLedger, MonthChangesMakeNoObjectOnEitherPath) {
    for (int zOrder : {1, 0}) {
        const char* path = zOrder == 1 ? "layered" : "region";
        SCOPED_TRACE(path);
        CalendarRun run(3, {"Calendar Z-Order=" + std::to_string(zOrder)});
        ASSERT_TRUE(run.StartBoth());
        HWND calendar = run.Calendar();
        ASSERT_NE(calendar, nullptr);
        auto twelveEachWay = [&] {
            for (int i = 0; i < 24; ++i) {
                const short delta = static_cast<short>(i < 12 ? WHEEL_DELTA : -WHEEL_DELTA);
                SendMessageA(calendar, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
                UpdateWindow(calendar); // the region path paints now
            }
            SendMessageA(calendar, WM_LBUTTONDBLCLK, 0, 0); // back to today's month
            UpdateWindow(calendar);
        };
        twelveEachWay();
        int made = -1;
        for (int round = 0; round < 3 && made != 0; ++round) {
            const int before = ledger_->Created();
            twelveEachWay();
            made = ledger_->Created() - before;
        }
        EXPECT_EQ(made, 0) << "objects made by 25 month changes";
        run.Stop();
    }
}

} // namespace
} // namespace caltest
