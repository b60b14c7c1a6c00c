// Every timer of the clock and the calendar windows, as the plugin asks SetTimer for it: its
// window and its period, recorded through the plugin's imports.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "calendar_rig.h"
#include "import_ledger.h"
#include "real_input.h"

namespace caltest {
namespace {

enum class Owner { Clock, Calendar };

struct TimerRow {
    UINT_PTR id;
    const char* name;
    Owner window;
    UINT period;
};

// Runs the plugin under a ledger; `drive` brings about the timers that wait for the user.
std::vector<frametest::TimerStart> TimersOfRun(const std::vector<std::string>& lines,
                                               const std::function<void(CalendarRun&)>& drive,
                                               HWND* clock, HWND* calendar) {
    std::vector<frametest::TimerStart> starts;
    HMODULE module = LoadLibraryA(harness::TickwellPath().c_str());
    EXPECT_NE(module, nullptr);
    if (module == nullptr)
        return starts;
    {
        frametest::ImportLedger ledger(module);
        CalendarRun run(3, lines);
        EXPECT_TRUE(run.StartBoth());
        *clock = run.Clock();
        *calendar = run.Calendar();
        drive(run);
        // The scheduler's timer is started from a thread of its own soon after the start.
        harness::PumpUntil(
            [&] {
                for (const auto& t : ledger.TimerStarts())
                    if (t.id == 2)
                        return true;
                return false;
            },
            5000);
        starts = ledger.TimerStarts();
        clocktest::ParkCursor();
        run.Stop();
    }
    FreeLibrary(module);
    return starts;
}

TEST(WindowTimers, EveryTimerOfBothWindowsRunsOnItsWindowWithItsPeriod) {
    const TimerRow rows[] = {
        {1, "tick", Owner::Clock, 1000},
        {2, "scheduler", Owner::Clock, 1000},
        {3, "click", Owner::Clock, GetDoubleClickTime()},
        {4, "start-up", Owner::Clock, 10000},
        {5, "ghost", Owner::Clock, 200},
        {6, "calendar ghost", Owner::Calendar, 200},
        {7, "hover", Owner::Clock, 400},
        {8, "calendar hover", Owner::Calendar, 400},
    };
    std::map<UINT_PTR, std::vector<std::pair<Owner, UINT>>> seen;
    const auto note = [&](const std::vector<frametest::TimerStart>& starts, HWND clock,
                          HWND calendar) {
        for (const auto& t : starts) {
            EXPECT_TRUE(t.window == clock || t.window == calendar) << "timer " << t.id;
            seen[t.id].push_back({t.window == clock ? Owner::Clock : Owner::Calendar, t.period});
        }
    };
    HWND clock = nullptr, calendar = nullptr;
    // Both ghost-locked: their ghost timers run from the start.
    const auto ghosts = TimersOfRun(
        {"Lock Mode=3", "Calendar Lock Mode=3"}, [](CalendarRun&) {}, &clock, &calendar);
    note(ghosts, clock, calendar);
    // Both hidden on hover: the mouse over each, then away; a click on the clock.
    const auto hovers = TimersOfRun(
        {"Lock Mode=2", "Calendar Lock Mode=2", "Stay Visible=0"},
        [](CalendarRun& run) {
            HWND clockWindow = run.Clock();
            HWND calendarWindow = run.Calendar();
            const POINT overCalendar = MarginOf(run.CalendarRect());
            const POINT overClock = clocktest::Centre(run.ClockRect());
            ASSERT_TRUE(harness::MoveCursorTo(overClock.x, overClock.y));
            EXPECT_GE(clocktest::MsUntil([&] { return !IsWindowVisible(clockWindow); }, 5000), 0);
            ASSERT_TRUE(harness::MoveCursorTo(overCalendar.x, overCalendar.y));
            EXPECT_GE(clocktest::MsUntil([&] { return !IsWindowVisible(calendarWindow); }, 5000),
                      0);
            clocktest::ParkCursor();
            EXPECT_GE(
                clocktest::MsUntil(
                    [&] { return IsWindowVisible(clockWindow) && IsWindowVisible(calendarWindow); },
                    5000),
                0);
            // A release counts as a click whenever Shift is up.
            SendMessageA(clockWindow, WM_LBUTTONUP, 0, 0);
        },
        &clock, &calendar);
    note(hovers, clock, calendar);
    for (const TimerRow& row : rows) {
        SCOPED_TRACE(row.name);
        const auto found = seen.find(row.id);
        ASSERT_NE(found, seen.end()) << "never started";
        for (const auto& start : found->second) {
            EXPECT_EQ(start.first, row.window);
            EXPECT_EQ(start.second, row.period);
        }
    }
    EXPECT_EQ(seen.size(), std::size(rows)) << "a timer not in the table";
}

} // namespace
} // namespace caltest
