// A double click on the clock, through the system's own input, asks for the time; a second
// double click while the voice speaks stops it before the phrase is through.
#include "clock_window_rig.h"
#include "real_input.h"

#include <mmsystem.h>

#include <gtest/gtest.h>

namespace speechtest {
namespace {

constexpr DWORD kWaitMs = 30000;
constexpr int kEnglish = 13; // ENGLISH.Talk lies in the test programs' Plugins folder

// Two presses and releases well inside the double-click time.
bool DoubleClick(POINT at) {
    harness::InputScript twice;
    twice.stepMs = 40;
    twice.MoveTo(at.x, at.y).Press().Release().Press().Release();
    return clocktest::RunInput(twice);
}

TEST(SpeechClicks, ADoubleClickSpeaksAndASecondWhileSpeakingStopsIt) {
    ASSERT_FALSE(harness::SoundDir().empty()) << "run under scripts/wine-run or scripts/test";
    ASSERT_EQ(waveOutGetNumDevs(), 1u);
    harness::ClearCaptures();
    // Locked, so the press starts no drag and the clock counts the releases.
    clocktest::ClockRun run(
        1, 1,
        {"Voice Language=" + std::to_string(kEnglish), "Talked=0", "PlayedChime=0", "Say24H=0"});
    HWND clock = run.StartClock();
    ASSERT_NE(clock, nullptr);
    harness::PumpFor(1500); // the first tick ends the start's quiet
    RECT at{};
    GetWindowRect(clock, &at);
    const POINT centre = clocktest::Centre(at);

    // Asked once, the whole time is said: at least "It's", the hour and the minutes.
    ASSERT_TRUE(DoubleClick(centre));
    ASSERT_TRUE(harness::WaitCapturesSettled(3, kWaitMs, 1000));
    const size_t whole = harness::ListCaptures().size();
    EXPECT_GE(whole, 3u);

    // Asked again, and again while it speaks: the word sounding ends the phrase.
    harness::ClearCaptures();
    ASSERT_TRUE(DoubleClick(centre));
    ASSERT_TRUE(harness::PumpUntil([] { return !harness::ListCaptures().empty(); }, kWaitMs));
    ASSERT_TRUE(DoubleClick(centre));
    // Once the stop is in, the word sounding may end, and nothing begins after it.
    harness::PumpFor(200);
    const size_t begun = harness::ListCaptures().size();
    ASSERT_TRUE(harness::WaitCapturesSettled(1, kWaitMs, 1000));
    EXPECT_LE(harness::ListCaptures().size(), begun + 1);
    clocktest::ParkCursor();
    run.Stop();
}

// Where a press counts (an unlocked clock, and one hidden on hover, which Shift keeps), the second
// press of a double click comes as the system's double-click message and counts as a press too;
// where only releases count (locked, the taskbar) the two releases make the double click.
TEST(SpeechClicks, ADoubleClickSpeaksInEveryLockModeWhereClicksCount) {
    ASSERT_FALSE(harness::SoundDir().empty()) << "run under scripts/wine-run or scripts/test";
    const struct {
        int placement;
        int lock;
        bool shift;
    } cases[] = {{1, 0, false}, {1, 2, true}, {0, 0, false}, {0, 2, true}, {3, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("Clock Z-Order " + std::to_string(c.placement) + ", Lock Mode " +
                     std::to_string(c.lock) + (c.shift ? " with Shift" : ""));
        clocktest::ClockRun run(c.placement, c.lock,
                                {"Voice Language=" + std::to_string(kEnglish), "Talked=0",
                                 "PlayedChime=0", "Say24H=0", "Play Chimes=0", "Say Time=0"});
        HWND clock = run.StartClock();
        ASSERT_NE(clock, nullptr);
        harness::PumpFor(1500); // the first tick ends the start's quiet
        const POINT centre = clocktest::Centre(run.ClockRect());
        if (c.shift) {
            clocktest::KeyboardToTheShell(run.Shell());
            harness::InputScript hold;
            hold.ShiftDown().MoveTo(centre.x, centre.y, 4);
            ASSERT_TRUE(clocktest::RunInput(hold));
        }
        harness::ClearCaptures();
        ASSERT_TRUE(DoubleClick(centre));
        EXPECT_TRUE(harness::WaitCapturesSettled(3, kWaitMs, 1000)) << "nothing was said";
        if (c.shift) {
            harness::InputScript release;
            release.ShiftUp();
            ASSERT_TRUE(clocktest::RunInput(release));
        }
        clocktest::ParkCursor();
        harness::PumpFor(GetDoubleClickTime() + 100);
        run.Stop();
    }
}

} // namespace
} // namespace speechtest
