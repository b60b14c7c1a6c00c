// The calendar beside the clock in each "Show Build-in Calendar" mode, its pixels on the
// layered and region paths, and the clock's date tooltip.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>

#include "calendar_rig.h"
#include "real_input.h"

namespace caltest {
namespace {

using harness::InputScript;

// Runs a clock and a calendar together and checks the calendar from the outside: window
// visibility, window rectangles, screen pixels and tooltip text. The number given to CalendarRun
// selects the mode: 1 shows the calendar on hover, 2 toggles it by a click, 3 keeps it shown at
// its stored place. Each test starts both windows before it asks for their handles or rectangles,
// then moves the real cursor and pumps messages so that the plugin's timers can act. The waits are
// a little longer than a second because hiding is decided on the clock's tick.
TEST(CalendarModes, HoverShowsItRightAlignedUnderTheClockAndTheTickHidesItAwayFromBoth) {
    CalendarRun run(1);
    ASSERT_TRUE(run.StartBoth());
    HWND calendar = run.Calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_FALSE(Visible(calendar));

    const RECT clock = run.ClockRect();
    const POINT over = clocktest::Centre(clock);
    ASSERT_TRUE(harness::MoveCursorTo(over.x, over.y));
    EXPECT_GE(clocktest::MsUntil([&] { return Visible(calendar); }, 5000), 0) << "not shown";
    const RECT at = run.CalendarRect();
    EXPECT_EQ(at.right, clock.right);
    EXPECT_EQ(at.top, clock.bottom);

    // Over the calendar it stays; over neither window the next tick hides it.
    ASSERT_TRUE(harness::MoveCursorTo((at.left + at.right) / 2, at.bottom - 10));
    // The pause outlasts a one-second tick, so the tick has had its chance to hide the calendar
    // while the cursor is over it.
    harness::PumpFor(1300);
    EXPECT_TRUE(Visible(calendar));
    clocktest::ParkCursor();
    const int gone = clocktest::MsUntil([&] { return !Visible(calendar); }, 5000);
    EXPECT_GE(gone, 0) << "not hidden";
    // The limit is one tick of 1000 ms plus 200 ms of slack; a calendar that needs a second tick
    // to go fails here.
    EXPECT_LE(gone, 1200);
}

TEST(CalendarModes, StayVisibleKeepsAHoverCalendarShownFromTheStart) {
    CalendarRun run(1, {"Stay Visible=1"});
    ASSERT_TRUE(run.StartBoth());
    EXPECT_TRUE(Visible(run.Calendar()));
    // The calendar has to survive a tick as well as the start, since the tick is what hides a
    // hover calendar.
    harness::PumpFor(1200);
    EXPECT_TRUE(Visible(run.Calendar()));
}

TEST(CalendarModes, ASingleClickOnTheClockTogglesItAfterTheDoubleClickTime) {
    CalendarRun run(2);
    ASSERT_TRUE(run.StartBoth());
    HWND calendar = run.Calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_FALSE(Visible(calendar));
    const POINT over = clocktest::Centre(run.ClockRect());
    // The first pass clicks the hidden calendar into view and the second clicks it away, so the
    // loop ends with it hidden.
    for (bool shown : {true, false}) {
        InputScript click;
        click.MoveTo(over.x, over.y).Press().Release();
        ASSERT_TRUE(clocktest::RunInput(click));
        const int after = clocktest::MsUntil([&] { return Visible(calendar) == shown; }, 3000);
        EXPECT_GE(after, 0) << (shown ? "not shown" : "not hidden");
        // Waiting past the double-click time keeps the next pass's click from pairing with this
        // one, and shows that the state doesn't flip back once that time is over.
        harness::PumpFor(GetDoubleClickTime() + 200);
        EXPECT_EQ(Visible(calendar), shown);
    }
    // Hovering alone does nothing in this mode.
    clocktest::ParkCursor();
    harness::PumpFor(1200);
    EXPECT_FALSE(Visible(calendar));
}

TEST(CalendarModes, AlwaysShownWhereItsPositionSays) {
    CalendarRun run(3);
    ASSERT_TRUE(run.StartBoth());
    HWND calendar = run.Calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(Visible(calendar));
    const RECT at = run.CalendarRect();
    EXPECT_EQ(at.left, kCalendarX);
    EXPECT_EQ(at.top, kCalendarY);
    harness::SkinPicture background("calendar.png");
    ASSERT_TRUE(background.Loaded());
    // The window takes its size from the background picture, so a skin with another picture moves
    // the right and bottom edges only.
    EXPECT_EQ(at.right - at.left, background.picture.width);
    EXPECT_EQ(at.bottom - at.top, background.picture.height);
    // Hovering and leaving the clock changes nothing.
    const POINT over = clocktest::Centre(run.ClockRect());
    ASSERT_TRUE(harness::MoveCursorTo(over.x, over.y));
    harness::PumpFor(600);
    clocktest::ParkCursor();
    harness::PumpFor(1300);
    EXPECT_TRUE(Visible(calendar));
}

// Places of the default calendar where no text draws: the margins beside the day grid.
const POINT kMarginPoints[] = {{4, 100}, {7, 60}, {8, 150}, {40, 6}};

TEST(CalendarScreen, ShowsTheBackgroundAndGlassOverTheWallpaperOnBothPaths) {
    harness::SkinPicture background("calendar.png"), glass("calendar-glass.png");
    ASSERT_TRUE(background.Loaded());
    const struct {
        int zOrder;
        bool layered;
        int alpha; // the layered frame's constant alpha ("Calendar Transparency" 0)
    } cases[] = {{1, true, 253}, {0, false, 255}};
    for (const auto& c : cases) {
        CalendarRun run(3, {"Calendar Z-Order=" + std::to_string(c.zOrder)});
        ASSERT_TRUE(run.StartBoth());
        HWND calendar = run.Calendar();
        ASSERT_NE(calendar, nullptr);
        // The style bit proves which drawing path is in use; the expected alpha, 253 or 255, is
        // right for that path only.
        EXPECT_EQ((GetWindowLongA(calendar, GWL_EXSTYLE) & WS_EX_LAYERED) != 0, c.layered);
        const harness::ScreenPixels seen = SettledPixels(calendar);
        int compared = 0;
        for (POINT p : kMarginPoints) {
            std::uint32_t canvas = background.At(p.x, p.y);
            // The glass picture is optional. When it loads it is blended over the background
            // first, and the result is then blended over the wallpaper with the case's alpha.
            if (glass.Loaded())
                canvas = harness::Over(glass.At(p.x, p.y), canvas);
            if ((canvas >> 24) < 3)
                continue; // outside the region path's shape
            ++compared;
            EXPECT_TRUE(harness::ColorNear(
                seen.At(p.x, p.y), harness::OnBackground(canvas, harness::kWallpaper, c.alpha), 3))
                << "at " << p.x << "," << p.y << " Z-Order " << c.zOrder;
        }
        // Points that are nearly transparent are skipped, so without this floor the loop could
        // pass having compared nothing.
        EXPECT_GE(compared, 2) << "Z-Order " << c.zOrder;
        // Something other than the background: the month's texts and days.
        int differing = 0;
        for (int y = 0; y < seen.height; ++y) {
            for (int x = 0; x < seen.width; ++x) {
                std::uint32_t canvas = background.At(x, y);
                if (glass.Loaded())
                    canvas = harness::Over(glass.At(x, y), canvas);
                // The tolerance is 24 here against 3 at the margin points, so that slight blending
                // differences don't count as drawn text.
                if (!harness::ColorNear(seen.At(x, y),
                                        harness::OnBackground(canvas, harness::kWallpaper, c.alpha),
                                        24))
                    ++differing;
            }
        }
        EXPECT_GT(differing, 300) << "no days drawn, Z-Order " << c.zOrder;
    }
}

TEST(CalendarTooltip, TheClocksToolShowsTheLongDate) {
    CalendarRun run(3);
    ASSERT_TRUE(run.StartBoth());
    HWND tips = shell::TipWindow(run.Shell());
    ASSERT_NE(tips, nullptr);
    char text[300] = {};
    TOOLINFOA tool{};
    // The V2 size ends before lpReserved; older common controls reject a structure that claims the
    // larger size.
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    // The owner window and the id together name the tool, so both must match what the plugin
    // registered or the text stays empty.
    tool.hwnd = run.Clock();
    tool.uId = 1;
    tool.lpszText = text;
    SendMessageA(tips, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    wchar_t wide[128] = {};
    ASSERT_GT(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, nullptr, nullptr, wide, 128), 0);
    // The plugin's texts hold plain spaces where the locale puts narrow ones.
    for (wchar_t& c : wide) {
        if (c == 0x202F || c == 0x00A0 || c == 0x2009)
            c = L' ';
    }
    char expected[300] = {};
    // The length of -1 converts the terminator too, which leaves expected ready for the string
    // comparison.
    WideCharToMultiByte(1251, 0, wide, -1, expected, sizeof expected, nullptr, nullptr);
    EXPECT_STREQ(text, expected);
    EXPECT_GT(std::strlen(text), 4u);
}

} // namespace
} // namespace caltest
