// A clock and a calendar whose stored places lie off every monitor (one was removed, the
// resolution shrank) are shown inside the nearest work area, at start and when the displays
// change; the configuration keeps the stored places until the user drags.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar_rig.h"
#include "import_patch.h"
#include "real_input.h"

namespace caltest {
namespace {

RECT WorkAreaOf(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

::testing::AssertionResult Inside(const RECT& r, const RECT& area) {
    if (r.right > r.left && r.left >= area.left && r.top >= area.top && r.right <= area.right &&
        r.bottom <= area.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom
           << ") is not inside (" << area.left << "," << area.top << ")-(" << area.right << ","
           << area.bottom << ")";
}

// The configuration file holds the line as it was written, byte for byte.
bool FileHolds(const harness::PluginRun& run, const std::string& line) {
    const auto text = run.Config();
    return text && ("\n" + *text).find("\n" + line + "\r\n") != std::string::npos;
}

std::vector<std::string> Places(int clockZOrder, int x, int y, int calendarZOrder, int cx, int cy) {
    return {"Clock Z-Order=" + std::to_string(clockZOrder),
            "XPos=" + std::to_string(x),
            "YPos=" + std::to_string(y),
            "Calendar Z-Order=" + std::to_string(calendarZOrder),
            "Calendar XPos=" + std::to_string(cx),
            "Calendar YPos=" + std::to_string(cy)};
}

TEST(InView, StoredPlacesOffEveryScreenShowInsideTheWorkAreaAndStayInTheFile) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const struct {
        const char* what;
        int clockZOrder, x, y;
        int calendarZOrder, cx, cy;
    } cases[] = {
        {"popups far right and below", 1, 5000, 4000, 1, 6000, 300},
        {"on top, far left and above", 2, -3000, -2000, 2, 120, -900},
        {"on the desktop", 0, 300, 9000, 0, -5000, 9000},
        {"partly off the right edge", 1, width - 50, 80, 0, width - 100, 330},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> places =
            Places(c.clockZOrder, c.x, c.y, c.calendarZOrder, c.cx, c.cy);
        CalendarRun run(3, places);
        ASSERT_TRUE(run.StartBoth()); // a tick has drawn the frames where memory says
        HWND clock = run.Clock();
        HWND calendar = run.Calendar();
        ASSERT_NE(calendar, nullptr);
        EXPECT_TRUE(IsWindowVisible(clock));
        EXPECT_TRUE(Visible(calendar));
        EXPECT_TRUE(Inside(run.ClockRect(), WorkAreaOf(clock)));
        EXPECT_TRUE(Inside(run.CalendarRect(), WorkAreaOf(calendar)));
        harness::PumpFor(1100);
        EXPECT_TRUE(Inside(run.ClockRect(), WorkAreaOf(clock))) << "after the next tick";
        run.Stop();
        EXPECT_TRUE(clocktest::PositionWrites(run.logPath).empty());
        EXPECT_TRUE(CalendarPositionWrites(run.logPath).empty());
        for (const std::string& line : places)
            EXPECT_TRUE(FileHolds(run, line)) << line;
    }
}

// The system's monitors, with the work area of every one shrunk to this: the resolution is
// now smaller. Only the plugin's own calls are answered so.
RECT g_shrunk = {};
decltype(&GetMonitorInfoA) g_monitorInfo = nullptr;

BOOL WINAPI ShrunkMonitorInfo(HMONITOR monitor, LPMONITORINFO info) {
    const BOOL ok = g_monitorInfo(monitor, info);
    if (ok)
        info->rcWork = info->rcMonitor = g_shrunk;
    return ok;
}

TEST(InView, WhenTheDisplaysChangeBothComeBackIntoTheSmallerWorkArea) {
    for (int zOrder : {1, 0}) {
        SCOPED_TRACE(zOrder == 1 ? "layered popups" : "on the desktop, region path");
        HMODULE module = LoadLibraryA(harness::TickwellPath().c_str());
        ASSERT_NE(module, nullptr);
        {
            harness::ImportPatch patch(module);
            CalendarRun run(3, Places(zOrder, kClockX, kClockY, zOrder, kCalendarX, kCalendarY));
            ASSERT_TRUE(run.StartBoth());
            HWND clock = run.Clock();
            HWND calendar = run.Calendar();
            ASSERT_NE(calendar, nullptr);
            const RECT clockBefore = run.ClockRect();
            const RECT calendarBefore = run.CalendarRect();
            ASSERT_EQ(clockBefore.left, kClockX); // in view: where it was stored
            ASSERT_EQ(calendarBefore.top, kCalendarY);

            g_shrunk = {0, 0, 400, 300};
            ASSERT_GT(
                patch.Hook("user32.dll", "GetMonitorInfoA", &ShrunkMonitorInfo, g_monitorInfo), 0);
            SendMessageA(clock, WM_DISPLAYCHANGE, 32, MAKELPARAM(400, 300));
            const int clockWidth = clockBefore.right - clockBefore.left;
            const int calendarHeight = calendarBefore.bottom - calendarBefore.top;
            for (const char* when : {"at once", "after the next tick"}) {
                SCOPED_TRACE(when);
                const RECT c = run.ClockRect(), k = run.CalendarRect();
                EXPECT_TRUE(Inside(c, g_shrunk));
                EXPECT_TRUE(Inside(k, g_shrunk));
                EXPECT_EQ(c.left, 400 - clockWidth); // moved by the least amount
                EXPECT_EQ(c.top, kClockY);
                EXPECT_EQ(k.left, kCalendarX);
                EXPECT_EQ(k.top, 300 - calendarHeight);
                harness::PumpFor(1100);
            }
            // The calendar's own notice finds both in view already.
            SendMessageA(calendar, WM_DISPLAYCHANGE, 32, MAKELPARAM(400, 300));
            EXPECT_EQ(run.CalendarRect().top, 300 - calendarHeight);
            run.Stop();
            EXPECT_TRUE(clocktest::PositionWrites(run.logPath).empty());
            EXPECT_TRUE(CalendarPositionWrites(run.logPath).empty());
            for (const std::string& line :
                 Places(zOrder, kClockX, kClockY, zOrder, kCalendarX, kCalendarY))
                EXPECT_TRUE(FileHolds(run, line)) << line;
        }
        FreeLibrary(module);
    }
}

} // namespace
} // namespace caltest
