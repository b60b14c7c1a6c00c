// The calendar as the start leaves it: its first frame before any tick on both output paths,
// the default skin's calendar as a person sees it, where PlaceCalendar puts it and what it
// writes, and the clock's date tool from its first tick to the stop.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "calendar_rig.h"
#include "real_input.h"

namespace caltest {
namespace {

// The pixels of two reads of one window that differ by more than a text's faint edge.
int Differing(const harness::ScreenPixels& a, const harness::ScreenPixels& b) {
    if (a.width != b.width || a.height != b.height)
        return a.width * a.height + 1;
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        n += harness::ColorNear(a.pixels[i], b.pixels[i], 24) ? 0 : 1;
    return n;
}

// The calendar's background and glass over the wallpaper, without a single text.
harness::ScreenPixels EmptyCalendar(int alpha) {
    harness::SkinPicture background("calendar.png"), glass("calendar-glass.png");
    harness::ScreenPixels empty;
    if (!background.Loaded())
        return empty;
    empty.width = background.picture.width;
    empty.height = background.picture.height;
    for (int y = 0; y < empty.height; ++y) {
        for (int x = 0; x < empty.width; ++x) {
            std::uint32_t canvas = background.At(x, y);
            if (glass.Loaded())
                canvas = harness::Over(glass.At(x, y), canvas);
            empty.pixels.push_back(harness::OnBackground(canvas, harness::kWallpaper, alpha));
        }
    }
    return empty;
}

TEST(CalendarFirstFrame, TodaysMonthIsOnTheScreenBeforeTheFirstTickInEveryShownModeAndPath) {
    const struct {
        const char* what;
        int mode;
        bool stayVisible;
        int zOrder;
        int alpha; // the layered frame's constant alpha ("Calendar Transparency" 0)
    } cases[] = {
        {"always shown, layered", 3, false, 1, 253},
        {"always shown, region", 3, false, 0, 255},
        {"hover mode held by Stay Visible, layered", 1, true, 2, 253},
        {"hover mode held by Stay Visible, region", 1, true, 0, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CalendarRun run(c.mode, {"Calendar Z-Order=" + std::to_string(c.zOrder),
                                 std::string("Stay Visible=") + (c.stayVisible ? "1" : "0")});
        clocktest::ParkCursor();
        ASSERT_TRUE(run.Start());
        HWND clock = run.Clock();
        ASSERT_NE(clock, nullptr);
        // No tick until this test gives one: what shows now is the start's own frame.
        KillTimer(clock, clocktest::kTimerTick);
        HWND calendar = run.Calendar();
        ASSERT_TRUE(Visible(calendar));
        EXPECT_EQ((GetWindowLongA(calendar, GWL_EXSTYLE) & WS_EX_LAYERED) != 0, c.zOrder != 0);
        const harness::ScreenPixels first = SettledPixels(calendar);

        SendMessageA(clock, WM_TIMER, clocktest::kTimerTick, 0);
        UpdateWindow(calendar);
        const harness::ScreenPixels ticked = SettledPixels(calendar);
        EXPECT_GT(Differing(ticked, EmptyCalendar(c.alpha)), 300) << "the tick drew no month";
        const int changed = Differing(first, ticked);
        EXPECT_LT(changed, 20) << "the first tick changed " << changed << " pixels";
        run.Stop();
    }
}

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // inclusive
    void Add(int x, int y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    bool Empty() const { return right < left; }
    double CentreX() const { return (left + right) / 2.0; }
    double CentreY() const { return (top + bottom) / 2.0; }
};

// The default skin's calendar as the screen shows it: today's lit mark sits around its number,
// and the last row of days keeps clear of the light rim at the bottom of the days' well.
TEST(CalendarSkin, TodaysMarkSitsAroundItsNumberAndTheLastRowClearsTheWellsRim) {
    CalendarRun run(3);
    ASSERT_TRUE(run.StartBoth());
    HWND calendar = run.Calendar();
    ASSERT_TRUE(Visible(calendar));
    const harness::ScreenPixels seen = SettledPixels(calendar);

    // The mark: its blue pill; the number: the white of "Today Color" on and around it.
    Box mark, number;
    for (int y = 0; y < seen.height; ++y) {
        for (int x = 0; x < seen.width; ++x) {
            const COLORREF p = seen.At(x, y);
            if (GetBValue(p) > 180 && GetRValue(p) < 120 && GetBValue(p) - GetRValue(p) > 100)
                mark.Add(x, y);
        }
    }
    ASSERT_FALSE(mark.Empty()) << "no mark of today";
    for (int y = std::max(0, mark.top - 6); y <= std::min(seen.height - 1, mark.bottom + 6); ++y) {
        for (int x = std::max(0, mark.left - 6); x <= std::min(seen.width - 1, mark.right + 6);
             ++x) {
            const COLORREF p = seen.At(x, y);
            if (GetRValue(p) > 215 && GetGValue(p) > 215 && GetBValue(p) > 215)
                number.Add(x, y);
        }
    }
    ASSERT_FALSE(number.Empty()) << "no number on the mark";
    EXPECT_NEAR(number.CentreY(), mark.CentreY(), 2.0)
        << "number rows " << number.top << "-" << number.bottom << ", mark rows " << mark.top << "-"
        << mark.bottom;
    EXPECT_NEAR(number.CentreX(), mark.CentreX(), 2.0)
        << "number columns " << number.left << "-" << number.right << ", mark columns " << mark.left
        << "-" << mark.right;
    EXPECT_GE(number.top, mark.top);
    EXPECT_LE(number.bottom, mark.bottom);

    // The well's rim: the brightest row of the panel's opaque body near its bottom, down a
    // column of working days.
    harness::SkinPicture background("calendar.png");
    ASSERT_TRUE(background.Loaded());
    const int column = 100;
    int rim = -1;
    double brightest = -1;
    for (int y = seen.height * 2 / 3; y < seen.height; ++y) {
        const std::uint32_t p = background.At(column, y);
        const std::uint32_t alpha = p >> 24;
        if (alpha < 200)
            continue;
        const double light = double((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
        if (light / alpha > brightest) {
            brightest = light / alpha;
            rim = y;
        }
    }
    ASSERT_GT(rim, 0);
    // What the texts drew: anything not the empty calendar, in the rows above and on the rim.
    const harness::ScreenPixels empty = EmptyCalendar(253);
    int lowest = -1;
    for (int y = rim - 24; y <= rim + 4 && y < seen.height; ++y) {
        for (int x = 16; x < seen.width - 16; ++x) {
            if (!harness::ColorNear(seen.At(x, y), empty.At(x, y), 40))
                lowest = y;
        }
    }
    ASSERT_GT(lowest, 0) << "no last row of days";
    EXPECT_LE(lowest, rim - 3) << "the last row reaches row " << lowest << ", the rim is at "
                               << rim;
}

// PlaceCalendar moves a hover calendar beside the clock at start and ends with a move of its
// own, so the corner it chose is written, once; hovering again at the same place writes
// nothing more. After the user drags the clock, the next hover moves the calendar after it
// and writes the new corner.
TEST(CalendarPlacement, EachCornerPlaceCalendarChoseIsWrittenOnceAndTheLastStaysInTheFile) {
    CalendarRun run(1, {"Lock Mode=0"});
    ASSERT_TRUE(run.StartBoth());
    HWND calendar = run.Calendar();
    ASSERT_NE(calendar, nullptr);
    harness::SkinPicture background("calendar.png");
    ASSERT_TRUE(background.Loaded());
    std::vector<std::pair<std::string, std::string>> expected;
    RECT clock = run.ClockRect();
    for (bool dragged : {false, true}) {
        SCOPED_TRACE(dragged ? "after the clock's drag" : "at start");
        if (dragged) {
            // The user drags the clock 60 right and 40 down.
            const POINT from = clocktest::Centre(clock);
            harness::InputScript drag;
            drag.MoveTo(from.x, from.y).Press().MoveTo(from.x + 60, from.y + 40, 6).Release();
            ASSERT_TRUE(clocktest::RunInput(drag));
            harness::PumpFor(GetDoubleClickTime() + 100);
            const RECT moved = run.ClockRect();
            ASSERT_EQ(moved.left, clock.left + 60);
            clock = moved;
        }
        const int x = clock.right - background.picture.width;
        const int y = clock.bottom;
        expected.push_back({"Calendar XPos", std::to_string(x)});
        expected.push_back({"Calendar YPos", std::to_string(y)});
        // Over the clock: the hover shows the calendar where PlaceCalendar put it.
        const POINT over = clocktest::Centre(clock);
        ASSERT_TRUE(harness::MoveCursorTo(over.x, over.y));
        EXPECT_GE(clocktest::MsUntil([&] { return Visible(calendar); }, 5000), 0) << "not shown";
        EXPECT_TRUE(harness::PumpUntil(
            [&] { return CalendarPositionWrites(run.logPath).size() >= expected.size(); }, 5000));
        harness::PumpFor(300);
        EXPECT_EQ(CalendarPositionWrites(run.logPath), expected);
        const RECT at = run.CalendarRect();
        EXPECT_EQ(at.left, x);
        EXPECT_EQ(at.top, y);
    }
    clocktest::ParkCursor();
    run.Stop();
    const auto section = harness::ReadSection(run.configPath, "Tickwell");
    ASSERT_TRUE(section.has_value());
    EXPECT_EQ(section->at("Calendar XPos"), expected[2].second);
    EXPECT_EQ(section->at("Calendar YPos"), expected[3].second);
}

// The clock's date tool: added at the first tick, centred, over the clock's client rectangle
// less a pixel on every side; gone from the host's tooltip control after the stop.
TEST(CalendarTooltip, TheDateToolIsCentredOverTheClockLessAPixelAndGoesAtTheStop) {
    CalendarRun run(3);
    ASSERT_TRUE(run.StartBoth());
    HWND tips = shell::TipWindow(run.Shell());
    ASSERT_NE(tips, nullptr);
    HWND clock = run.Clock();
    auto Find = [&](TOOLINFOA& tool) {
        tool = {};
        tool.cbSize = TTTOOLINFOA_V2_SIZE;
        tool.hwnd = clock;
        tool.uId = 1;
        return SendMessageA(tips, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
    };
    TOOLINFOA tool{};
    ASSERT_TRUE(Find(tool));
    EXPECT_EQ(tool.uFlags, static_cast<UINT>(TTF_CENTERTIP));
    RECT client = {};
    GetClientRect(clock, &client);
    EXPECT_EQ(tool.rect.left, client.left + 1);
    EXPECT_EQ(tool.rect.top, client.top + 1);
    EXPECT_EQ(tool.rect.right, client.right - 1);
    EXPECT_EQ(tool.rect.bottom, client.bottom - 1);
    EXPECT_EQ(tool.hinst, GetModuleHandleA("Tickwell.dll"));
    const LRESULT tools = SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0);

    // Later ticks update the one tool; none is added.
    for (int i = 0; i < 3; ++i)
        SendMessageA(clock, WM_TIMER, clocktest::kTimerTick, 0);
    EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), tools);

    run.Stop();
    ASSERT_TRUE(IsWindow(tips)) << "the shell's tooltip control outlives the plugin";
    EXPECT_FALSE(Find(tool));
    EXPECT_LT(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), tools);
}

} // namespace
} // namespace caltest
