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

} // namespace
} // namespace speechtest
