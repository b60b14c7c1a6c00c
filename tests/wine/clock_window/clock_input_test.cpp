// The clock under the user's own mouse and keyboard, sent through the system's input path:
// dragging and the lock modes, hover hiding, the ghost lock, and what counts as a click.
#include <gtest/gtest.h>

#include "clock_window_rig.h"
#include "import_ledger.h"
#include "real_input.h"

namespace clocktest {
namespace {

using harness::InputScript;

// A drag by (60, 40): an unlocked clock follows and its corner is written once, at the end;
// a locked or ghost-locked one stays and writes nothing.
TEST(ClockDrag, OnlyAnUnlockedClockMovesAndItsCornerIsWrittenOnceAtTheEnd) {
    for (int lock : {0, 1, 3}) {
        SCOPED_TRACE("Lock Mode " + std::to_string(lock));
        const bool moves = lock == 0;
        ClockRun run(1, lock);
        ASSERT_NE(run.StartClock(), nullptr);
        const RECT before = run.ClockRect();
        const POINT from = Centre(before);
        InputScript drag;
        // The press is at the centre and the move takes six steps, so the clock sees a drag and
        // not a single jump. An unlocked clock whose left edge was at 300 must end at 360.
        drag.MoveTo(from.x, from.y).Press().MoveTo(from.x + 60, from.y + 40, 6).Release();
        ASSERT_TRUE(RunInput(drag));
        const RECT after = run.ClockRect();
        EXPECT_EQ(after.left, before.left + (moves ? 60 : 0));
        EXPECT_EQ(after.top, before.top + (moves ? 40 : 0));
        std::vector<std::pair<std::string, std::string>> expected;
        if (moves)
            expected = {{"XPos", std::to_string(after.left)}, {"YPos", std::to_string(after.top)}};
        // The comparison covers order and number as well: XPos then YPos, once each, or an empty
        // list for a locked clock. A write at each step of the move would fail here.
        EXPECT_EQ(PositionWrites(run.logPath), expected);
        run.Stop();
        if (moves) {
            // The log shows what was asked for; the file, read after the stop, shows that the
            // corner was really stored and not overwritten on the way out.
            const auto section = harness::ReadSection(run.configPath, "Tickwell");
            ASSERT_TRUE(section.has_value());
            EXPECT_EQ(section->at("XPos"), std::to_string(after.left));
            EXPECT_EQ(section->at("YPos"), std::to_string(after.top));
        }
    }
}

TEST(ClockHover, HidesWhileTheCursorIsOverItUnlessShiftIsHeld) {
    ClockRun run(1, 2);
    HWND clock = run.StartClock();
    ASSERT_NE(clock, nullptr);
    // Taken while the clock is visible, because the cursor later has to leave this place while the
    // clock is hidden.
    const RECT place = run.ClockRect();
    const POINT over = Centre(place);

    ASSERT_TRUE(harness::MoveCursorTo(over.x, over.y));
    // MsUntil gives -1 on a timeout, so zero or more means that the clock did hide in time.
    EXPECT_GE(MsUntil([&] { return !IsWindowVisible(clock); }, 5000), 0) << "not hidden";
    // Back once the cursor has left where the clock was: the hover test runs every 400 ms.
    ASSERT_TRUE(harness::MoveCursorTo(place.right + 40, place.bottom + 40));
    const int back = MsUntil([&] { return IsWindowVisible(clock) != FALSE; }, 3000);
    EXPECT_GE(back, 0) << "not shown again";
    std::printf("the clock was back %d ms after the cursor left\n", back);
    // Leaves room for two hover periods of 400 ms and some delay.
    EXPECT_LE(back, 1000);

    // Shift held while entering keeps it.
    KeyboardToTheShell(run.Shell());
    InputScript shifted;
    // The wait of 900 ms spans two hover periods, long enough for a clock that ignored Shift to
    // have hidden.
    shifted.ShiftDown().MoveTo(over.x, over.y, 4).Wait(900);
    ASSERT_TRUE(RunInput(shifted));
    EXPECT_TRUE(IsWindowVisible(clock));
    InputScript release;
    // The key state belongs to the whole system, so Shift must be let go or it would stay down for
    // the tests that follow.
    release.ShiftUp().MoveTo(20, 20);
    ASSERT_TRUE(RunInput(release));
}

// With WS_EX_TRANSPARENT on the layered window the system passes the mouse to what lies beneath,
// so this style is the visible sign of the ghost lock.
bool ClickThrough(HWND clock) {
    return (GetWindowLongA(clock, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
}

TEST(ClockGhost, ClicksFallThroughToTheDesktopUntilShiftIsHeldOverIt) {
    ClockRun run(1, 3);
    HWND clock = run.StartClock();
    ASSERT_NE(clock, nullptr);
    ASSERT_TRUE(ClickThrough(clock));
    // Declared after the run, so it is destroyed first and puts the desktop's window procedure
    // back while the shell still stands.
    DesktopPresses desktop(shell::DesktopWindow(run.Shell()));
    const POINT over = Centre(run.ClockRect());

    InputScript click;
    click.MoveTo(over.x, over.y).Press().Release();
    ASSERT_TRUE(RunInput(click));
    EXPECT_EQ(DesktopPresses::presses, 1) << "the click did not reach the desktop beneath";

    KeyboardToTheShell(run.Shell());
    InputScript hold;
    hold.ShiftDown().MoveTo(over.x + 2, over.y + 1);
    ASSERT_TRUE(RunInput(hold));
    // Nothing is clicked until the style has changed; an earlier press could still fall through
    // and raise the count.
    const int solid = MsUntil([&] { return !ClickThrough(clock); }, 5000);
    std::printf("the ghost clock took the mouse %d ms after Shift\n", solid);
    EXPECT_GE(solid, 0);
    EXPECT_LE(solid, 600);
    InputScript shiftedClick;
    shiftedClick.Press().Release();
    ASSERT_TRUE(RunInput(shiftedClick));
    // The count stays at 1 from the first click: had the desktop got this press too, it would be
    // 2.
    EXPECT_EQ(DesktopPresses::presses, 1) << "the clock did not take the click with Shift held";

    InputScript letGo;
    letGo.ShiftUp();
    ASSERT_TRUE(RunInput(letGo));
    const int through = MsUntil([&] { return ClickThrough(clock); }, 5000);
    std::printf("and gave it back %d ms after Shift was released\n", through);
    EXPECT_GE(through, 0);
    EXPECT_LE(through, 600);
    InputScript again;
    // The cursor has not moved since Shift was pressed, so this click lands on the same point and
    // only the lock's state differs.
    again.Press().Release();
    ASSERT_TRUE(RunInput(again));
    EXPECT_EQ(DesktopPresses::presses, 2) << "the click did not fall through again";
    ParkCursor();
}

// Successful SetTimer calls of the plugin with this id so far.
int TimersSet(const frametest::ImportLedger& ledger, UINT_PTR id) {
    int n = 0;
    for (const auto& timer : ledger.Timers())
        n += timer.second == id ? 1 : 0;
    return n;
}

TEST(ClockClicks, InTheTaskbarAPressIsNoClickAndAReleaseIs) {
    // Loaded here before the shell starts, so that the ledger can be set on the module before the
    // plugin makes its first timer.
    HMODULE module = LoadLibraryA(harness::TickwellPath().c_str());
    ASSERT_NE(module, nullptr);
    {
        // The inner block ends the run first and the ledger after it, both before this test lets
        // go of the module.
        frametest::ImportLedger ledger(module);
        ClockRun run(3, 0);
        HWND clock = run.StartClock();
        ASSERT_NE(clock, nullptr);
        const POINT over = Centre(run.ClockRect());
        InputScript press;
        // The button stays down at the end of this script, so that the press can be judged alone
        // before the release is sent.
        press.MoveTo(over.x, over.y).Press();
        ASSERT_TRUE(RunInput(press));
        EXPECT_EQ(TimersSet(ledger, kTimerClick), 0) << "a press counted as a click";
        InputScript release;
        release.Release();
        ASSERT_TRUE(RunInput(release));
        EXPECT_EQ(TimersSet(ledger, kTimerClick), 1) << "the release did not count";
        // Not moved by the press either.
        EXPECT_EQ(PositionWrites(run.logPath).size(), 0u);
        ParkCursor();
    }
    FreeLibrary(module);
}

// Counts the click timers that a whole press and release start. Both lock modes expect exactly
// one, so a clock that counted the press and the release alike would fail with 2.
TEST(ClockClicks, APopupCountsThePressWhereItCanBeDraggedAndTheReleaseWhereLocked) {
    const struct {
        int lock;
        int timers; // TIMER_CLICK started by one press and release
    } cases[] = {{0, 1}, {1, 1}};
    for (const auto& c : cases) {
        HMODULE module = LoadLibraryA(harness::TickwellPath().c_str());
        ASSERT_NE(module, nullptr);
        {
            frametest::ImportLedger ledger(module);
            ClockRun run(1, c.lock);
            ASSERT_NE(run.StartClock(), nullptr);
            const POINT over = Centre(run.ClockRect());
            InputScript click;
            click.MoveTo(over.x, over.y).Press().Release();
            ASSERT_TRUE(RunInput(click));
            EXPECT_EQ(TimersSet(ledger, kTimerClick), c.timers) << "lock " << c.lock;
            ParkCursor();
        }
        FreeLibrary(module);
    }
}

TEST(ClockWindow, WmCloseLeavesTheClockStanding) {
    ClockRun run(1, 0);
    HWND clock = run.StartClock();
    ASSERT_NE(clock, nullptr);
    // The default handling of WM_CLOSE would destroy the window, so the clock has to answer it
    // itself; the pump afterwards gives a delayed close time to show.
    EXPECT_EQ(SendMessageA(clock, WM_CLOSE, 0, 0), 0);
    harness::PumpFor(200);
    EXPECT_TRUE(IsWindow(clock));
    EXPECT_TRUE(IsWindowVisible(clock));
}

} // namespace
} // namespace clocktest
