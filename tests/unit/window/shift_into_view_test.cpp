/*
 * Checks the shift that brings a clock window back into view when it lies off the monitors. Each
 * case gives ShiftIntoView a z-order mode, a window rectangle and a monitor list, and expects
 * either an offset or no value, which means the window stays put. The offset is then applied to
 * the window and the result tested against the work areas. Monitors are plain data, so the outcome
 * does not depend on the machine's display.
 */
#include <vector>

#include <gtest/gtest.h>

#include "clock/clock_placement.h"

namespace tw {
namespace {

// A 1024 x 768 monitor with a 30-pixel taskbar at its bottom, and a second
// 1280 x 1024 monitor to its right with no taskbar.
const MonitorArea kMain = {{0, 0, 1024, 768}, {0, 0, 1024, 738}};
// It is taller than the first, so the strip from y = 768 to 1024 exists only here.
const MonitorArea kSecond = {{1024, 0, 2304, 1024}, {1024, 0, 2304, 1024}};

// Takes a size and stores edges. The largest case, 2147483000 + 600 = 2147483600, still fits in an
// int.
HostRect At(int x, int y, int width = 190, int height = 76) {
    return {x, y, x + width, y + height};
}

TEST(ShiftIntoView, BringsAWindowInsideTheNearestWorkAreaByTheLeastShift) {
    const std::vector<MonitorArea> one = {kMain};
    // The nearest monitor is judged by its full bounds, not its work area. The window at (800,
    // 780) is 12 pixels below the first monitor but 42 below its work area, and 34 left of the
    // second; it goes to the first, up by 738 - 76 - 780 = -118.
    const std::vector<MonitorArea> two = {kMain, kSecond};
    const struct {
        const char* what;
        std::int32_t zOrder;
        HostRect window;
        std::vector<MonitorArea> monitors;
        // Leaving the monitor triggers a shift, but the work area is the target: a bottom edge at
        // 766 stays over the taskbar, while one at 796 passes 768 and moves up by 58 to end at
        // 738.
        std::optional<HostPoint> shift;
    } cases[] = {
        {"wholly inside", 1, At(300, 200), one, std::nullopt},
        {"touching every edge from inside", 1, At(0, 0, 1024, 738), one, std::nullopt},
        {"fully off the left", 1, At(-5000, 200), one, HostPoint{5000, 0}},
        {"fully off the top", 1, At(300, -900), one, HostPoint{0, 900}},
        {"fully off the right", 1, At(5000, 200), one, HostPoint{1024 - 190 - 5000, 0}},
        {"fully off the bottom", 1, At(300, 4000), one, HostPoint{0, 738 - 76 - 4000}},
        {"off a corner", 2, At(-400, 2000), one, HostPoint{400, 738 - 76 - 2000}},
        {"partly off the left", 1, At(-50, 200), one, HostPoint{50, 0}},
        {"partly off the right", 1, At(900, 200), one, HostPoint{1024 - 190 - 900, 0}},
        {"over the taskbar: the user put it there", 2, At(300, 690), one, std::nullopt},
        {"partly off the bottom, over the taskbar", 1, At(300, 720), one,
         HostPoint{0, 738 - 76 - 720}},
        {"wider and higher than the area", 1, At(-20, 40, 1200, 900), one, HostPoint{20, -40}},
        {"wider only, off the right", 1, At(600, 100, 1100, 76), one, HostPoint{-600, 0}},
        {"on the second monitor", 1, At(1500, 900), two, std::nullopt},
        {"off the second monitor's right", 1, At(2500, 500), two, HostPoint{2304 - 190 - 2500, 0}},
        {"off the first one's left, the second one far", 1, At(-500, 100), two, HostPoint{500, 0}},
        {"across both: the one it overlaps most", 1, At(1000, 100), two, HostPoint{24, 0}},
        {"below the first, where only the second reaches", 1, At(1100, 900), two, std::nullopt},
        {"below the first, beside the second", 1, At(800, 780), two, HostPoint{0, 738 - 76 - 780}},
        {"on the desktop", 0, At(-5000, 200), one, HostPoint{5000, 0}},
        {"docked in the taskbar: the host's place", 3, At(-5000, 5000), one, std::nullopt},
        {"no monitor answered", 1, At(-5000, 200), {}, std::nullopt},
        {"an empty monitor is no place", 1, At(-5000, 200), {MonitorArea{}}, std::nullopt},
        {"far past every edge: the sums do not wrap", 1, At(2147483000, 2147483000, 600, 600), one,
         HostPoint{1024 - 600 - 2147483000, 738 - 600 - 2147483000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto shift = ShiftIntoView(c.zOrder, c.window, c.monitors);
        // Must be an ASSERT: the lines below dereference both optionals.
        ASSERT_EQ(shift.has_value(), c.shift.has_value());
        if (!shift)
            continue;
        EXPECT_EQ(shift->x, c.shift->x);
        EXPECT_EQ(shift->y, c.shift->y);
        // Shifted, the window lies in one of the work areas (unless it is larger).
        const HostRect moved = {c.window.left + shift->x, c.window.top + shift->y,
                                c.window.right + shift->x, c.window.bottom + shift->y};
        bool inside = false;
        for (const MonitorArea& m : c.monitors) {
            const HostRect& a = m.work;
            // A window larger than the area cannot fit, so lying on its left or top edge is
            // accepted instead. The 1200 x 900 window at (-20, 40) shifted by (20, -40) lands on
            // (0, 0).
            inside = inside || (moved.left >= a.left && moved.top >= a.top &&
                                ((moved.right <= a.right && moved.bottom <= a.bottom) ||
                                 moved.left == a.left || moved.top == a.top));
        }
        EXPECT_TRUE(inside);
    }
}

} // namespace
} // namespace tw
