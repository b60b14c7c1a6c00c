// The face follows the clock: every tick brings a new frame, the separator
// blinks, and the digits show the local time, which a POSIX TZ set for the
// process shifts (ctest runs FaceTime.ShowsTheShiftedLocalTime with one).
#include <gtest/gtest.h>

#include <cstdlib>

#include "plugin_shell.h"

namespace facetest {
namespace {

using namespace harness;

// The default face's glyph row: the left side at 10, digits of 22 and a
// kerning of 1, the separator 8 wide, then the minutes; the seconds after
// the comma (6) and the step of 2.
constexpr int kRowTop = 22, kRowHeight = 38;
constexpr int kHourX[] = {17, 40};
constexpr int kSeparatorX = 63, kSeparatorWidth = 8;
constexpr int kMinuteX[] = {72, 95};
constexpr int kSecondsX = 127, kSecondsWidth = 25;

std::vector<COLORREF> Block(HWND clock, int x, int width) {
    RECT r = {};
    GetWindowRect(clock, &r);
    harness::ScreenPixels seen = harness::ReadScreen(
        {r.left + x, r.top + kRowTop, r.left + x + width, r.top + kRowTop + kRowHeight});
    return seen.pixels;
}

// Waits for the next tick: the seconds change.
bool NextTick(HWND clock, std::vector<COLORREF>& seconds) {
    return harness::PumpUntil(
        [&] {
            auto now = Block(clock, kSecondsX, kSecondsWidth);
            if (now == seconds)
                return false;
            harness::PumpFor(100); // let the frame finish reaching the screen
            seconds = Block(clock, kSecondsX, kSecondsWidth);
            return true;
        },
        2500);
}

TEST(FaceTime, ANewFrameEveryTickWithTheSeparatorBlinking) {
    PluginRun run(DefaultSkinConfig(
        {"Clock Z-Order=1", "XPos=40", "YPos=500", "Show Build-in Calendar=0", "Blinking=1"}));
    ASSERT_TRUE(run.Start());
    HWND clock = run.Clock();
    ASSERT_NE(clock, nullptr);
    std::vector<COLORREF> seconds = Block(clock, kSecondsX, kSecondsWidth);
    ASSERT_TRUE(NextTick(clock, seconds));
    auto first = Block(clock, kSeparatorX, kSeparatorWidth);
    ASSERT_TRUE(NextTick(clock, seconds));
    auto second = Block(clock, kSeparatorX, kSeparatorWidth);
    ASSERT_TRUE(NextTick(clock, seconds));
    auto third = Block(clock, kSeparatorX, kSeparatorWidth);
    EXPECT_NE(first, second);
    EXPECT_EQ(first, third);
}

// Which digit a cell of the screen shows: the strip cell that, drawn over
// the main picture and under the glass, comes closest to what is seen.
int ReadDigit(HWND clock, int x0, const SkinPicture& strip, const SkinPicture& main,
              const SkinPicture& glass) {
    auto seen = Block(clock, x0, 22);
    int best = -1;
    long bestError = 0;
    for (int n = 0; n < 10; ++n) {
        long error = 0;
        for (int j = 0; j < kRowHeight; ++j) {
            for (int i = 0; i < 22; ++i) {
                const int x = x0 + i, y = kRowTop + j;
                std::uint32_t canvas =
                    Over(glass.At(x, y), Over(strip.At(n * 22 + i, j), main.At(x, y)));
                COLORREF want = OnBackground(canvas, kWallpaper, 253);
                COLORREF got = seen[static_cast<std::size_t>(j) * 22 + i];
                error += std::abs(GetRValue(want) - GetRValue(got)) +
                         std::abs(GetGValue(want) - GetGValue(got)) +
                         std::abs(GetBValue(want) - GetBValue(got));
            }
        }
        if (best < 0 || error < bestError) {
            best = n;
            bestError = error;
        }
    }
    return best;
}

TEST(FaceTime, ShowsTheShiftedLocalTime) {
    SkinPicture strip("Tickwell0.png"), main("main.png"), glass("glass.png");
    ASSERT_TRUE(strip.Loaded() && main.Loaded() && glass.Loaded());
    PluginRun run(
        DefaultSkinConfig({"Clock Z-Order=1", "XPos=300", "YPos=500", "Show Build-in Calendar=0",
                           "24 Hours Format=1", "Suppres Zeros=0"}));
    ASSERT_TRUE(run.Start());
    HWND clock = run.Clock();
    ASSERT_NE(clock, nullptr);
    std::vector<COLORREF> seconds = Block(clock, kSecondsX, kSecondsWidth);
    ASSERT_TRUE(NextTick(clock, seconds));

    // Read between two looks at the clock, so a minute that turns in between is seen.
    SYSTEMTIME before, after;
    GetLocalTime(&before);
    int hour = ReadDigit(clock, kHourX[0], strip, main, glass) * 10 +
               ReadDigit(clock, kHourX[1], strip, main, glass);
    int minute = ReadDigit(clock, kMinuteX[0], strip, main, glass) * 10 +
                 ReadDigit(clock, kMinuteX[1], strip, main, glass);
    GetLocalTime(&after);
    const int shown = hour * 60 + minute;
    EXPECT_TRUE(shown == before.wHour * 60 + before.wMinute ||
                shown == after.wHour * 60 + after.wMinute)
        << hour << ":" << minute << " at " << before.wHour << ":" << before.wMinute;

    const char* tz = std::getenv("TZ");
    if (tz == nullptr || std::string(tz) != "XYZ-03:17:30")
        GTEST_SKIP() << "run without the shifted TZ";
    // The process's local time is UTC plus 3:17:30, and so is the face.
    SYSTEMTIME utc;
    GetSystemTime(&utc);
    const int utcSeconds = utc.wHour * 3600 + utc.wMinute * 60 + utc.wSecond;
    const int localSeconds = after.wHour * 3600 + after.wMinute * 60 + after.wSecond;
    const int shift = ((localSeconds - utcSeconds) % 86400 + 86400) % 86400;
    EXPECT_NEAR(shift, 3 * 3600 + 17 * 60 + 30, 2);
}

} // namespace
} // namespace facetest
