// The ghost lock with Shift, and what 1 200 month changes leave behind: no GDI or USER
// objects, with the time one redraw takes on each output path.
#include <gtest/gtest.h>

#include <cstdio>

#include "calendar_rig.h"
#include "real_input.h"

namespace caltest {
namespace {

using harness::InputScript;

bool ClickThrough(HWND window) {
    return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
}

TEST(CalendarGhost, ClickThroughUntilShiftIsHeldOverIt) {
    CalendarRun run(3, {"Calendar Lock Mode=3", "Calendar Z-Order=1"});
    ASSERT_TRUE(run.StartBoth());
    HWND calendar = run.Calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(ClickThrough(calendar));
    const RECT at = run.CalendarRect();
    const POINT over = {at.left + 6, at.top + 100};

    clocktest::KeyboardToTheShell(run.Shell());
    InputScript hold;
    hold.MoveTo(over.x, over.y).ShiftDown().MoveTo(over.x + 2, over.y + 1);
    ASSERT_TRUE(clocktest::RunInput(hold));
    const int solid = clocktest::MsUntil([&] { return !ClickThrough(calendar); }, 2000);
    std::printf("[ figures  ] the ghost calendar took the mouse %d ms after Shift\n", solid);
    EXPECT_GE(solid, 0);
    EXPECT_LE(solid, 600);
    EXPECT_TRUE(Visible(calendar));

    InputScript letGo;
    letGo.ShiftUp();
    ASSERT_TRUE(clocktest::RunInput(letGo));
    const int through = clocktest::MsUntil([&] { return ClickThrough(calendar); }, 2000);
    EXPECT_GE(through, 0);
    EXPECT_LE(through, 600);
    clocktest::ParkCursor();
}

TEST(CalendarGrowth, MonthChangesLeaveNoObjectsOnEitherPath) {
    for (int zOrder : {1, 0}) {
        CalendarRun run(3, {"Calendar Z-Order=" + std::to_string(zOrder)});
        ASSERT_TRUE(run.StartBoth());
        HWND calendar = run.Calendar();
        ASSERT_NE(calendar, nullptr);
        // One change each way first, so anything made once is made.
        SendMessageA(calendar, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
        SendMessageA(calendar, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
        UpdateWindow(calendar);
        harness::PumpFor(100);
        const DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
        const DWORD user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
        const int kChanges = 600; // on each path
        LARGE_INTEGER frequency, start, end;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&start);
        for (int i = 0; i < kChanges; ++i) {
            // Up from January and back: every message changes the month.
            const short delta = static_cast<short>(i % 2 == 0 ? WHEEL_DELTA : -WHEEL_DELTA);
            SendMessageA(calendar, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
            UpdateWindow(calendar); // the region path paints now
        }
        QueryPerformanceCounter(&end);
        harness::PumpFor(200);
        const double ms =
            double(end.QuadPart - start.QuadPart) * 1000.0 / double(frequency.QuadPart) / kChanges;
        std::printf("[ figures  ] %s calendar: %.2f ms per month change (DrawCalendar and the "
                    "output)\n",
                    zOrder == 1 ? "layered" : "region", ms);
        EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdi) << zOrder;
        EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), user) << zOrder;
    }
}

} // namespace
} // namespace caltest
