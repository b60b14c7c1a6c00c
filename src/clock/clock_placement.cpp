/*
 * Computes window styles, parents and rectangles, the shift that brings a stray window back into
 * view, and the dock request, without touching a window itself. ClockPlacement settles the taskbar
 * mode and leaves the others to DesktopOrPopupPlacement. ShiftIntoView first picks a monitor, then
 * fits the window to that monitor's work area one axis at a time.
 */
#include "clock/clock_placement.h"

#include <algorithm>

#include "base/clock_modes.h"
#include "config/int_math.h"

namespace tw {

WindowPlacement DesktopOrPopupPlacement(std::int32_t zOrder, std::uint32_t layeredExStyle,
                                        std::uint32_t ghostBit, std::int32_t x, std::int32_t y,
                                        std::int32_t width, std::int32_t height) {
    // Neither branch sets kWsVisible, so a window created from this starts hidden and has to be
    // shown afterwards.
    WindowPlacement p;
    p.x = x;
    p.y = y;
    p.width = width;
    p.height = height;
    if (zOrder == kPlaceOnDesktop) {
        // A child of the host's desktop window is never layered.
        p.style = kWsChild | kWsClipSiblings | kWsClipChildren;
        p.parent = ParentWindow::Desktop;
        return p;
    }
    p.style = kWsPopup;
    p.exStyle = kWsExToolWindow | layeredExStyle | ghostBit;
    if (zOrder == kPlaceOnTop)
        p.exStyle |= kWsExTopmost;
    return p;
}

WindowPlacement ClockPlacement(const ClockConfig& config, std::uint32_t layeredExStyle,
                               std::uint32_t ghostBit) {
    if (config.clockZOrder == kPlaceInTaskbar) {
        WindowPlacement p;
        p.style = kWsChild | kWsVisible | kWsClipSiblings | kWsClipChildren;
        p.parent = ParentWindow::Taskbar;
        p.titled = true;
        return p;
    }
    return DesktopOrPopupPlacement(config.clockZOrder, layeredExStyle, ghostBit, config.xPos,
                                   config.yPos, config.clockWidth, config.clockHeight);
}

namespace {

using Wide = std::int64_t;

// The length two spans share: 0 to 100 and 60 to 200 share 40. Spans that are apart would give a
// negative number, which becomes 0. Wide keeps differences of 32-bit coordinates from overflowing.
Wide Overlap(Wide a0, Wide a1, Wide b0, Wide b1) {
    return std::max<Wide>(0, std::min(a1, b1) - std::max(a0, b0));
}

// The distance between two spans, 0 when they touch or overlap: 0 to 100 and 130 to 200 are 30
// apart.
Wide Gap(Wide a0, Wide a1, Wide b0, Wide b1) {
    return std::max<Wide>({0, b0 - a1, a0 - b1});
}

bool Contains(const HostRect& area, const HostRect& r) {
    return r.left >= area.left && r.top >= area.top && r.right <= area.right &&
           r.bottom <= area.bottom;
}

// The shift along one axis that brings [from, to) into [low, high).
Wide ShiftInto(Wide from, Wide to, Wide low, Wide high) {
    // Tested first so that an oversized window is aligned to the low edge and not pushed past it
    // by the next rule. In an area from 0 to 1000, 900 to 1100 gives -100, -50 to 150 gives 50,
    // and 200 to 1400 gives -200.
    if (to - from >= high - low || from < low)
        return low - from;
    if (to > high)
        return high - to;
    return 0;
}

} // namespace

std::optional<HostPoint> ShiftIntoView(std::int32_t zOrder, const HostRect& w,
                                       const std::vector<MonitorArea>& monitors) {
    if (zOrder == kPlaceInTaskbar)
        return std::nullopt;
    const MonitorArea* nearest = nullptr;
    Wide bestOverlap = 0, bestGap = 0;
    for (const MonitorArea& m : monitors) {
        const HostRect& r = m.monitor;
        // A monitor with an empty rectangle or work area has no room for the window and is passed
        // over.
        if (r.right <= r.left || r.bottom <= r.top || m.work.right <= m.work.left ||
            m.work.bottom <= m.work.top)
            continue;
        if (Contains(r, w))
            return std::nullopt;
        const Wide overlap =
            Overlap(w.left, w.right, r.left, r.right) * Overlap(w.top, w.bottom, r.top, r.bottom);
        const Wide gx = Gap(w.left, w.right, r.left, r.right);
        const Wide gy = Gap(w.top, w.bottom, r.top, r.bottom);
        const Wide gap = gx * gx + gy * gy;
        // Distance counts only while no monitor overlaps the window. Both comparisons are strict,
        // so on a tie the earlier monitor stays.
        const bool better = nearest == nullptr || overlap > bestOverlap ||
                            (overlap == 0 && bestOverlap == 0 && gap < bestGap);
        if (better) {
            nearest = &m;
            bestOverlap = overlap;
            bestGap = gap;
        }
    }
    if (nearest == nullptr)
        return std::nullopt;
    const HostRect& area = nearest->work;
    const Wide dx = ShiftInto(w.left, w.right, area.left, area.right);
    const Wide dy = ShiftInto(w.top, w.bottom, area.top, area.bottom);
    return HostPoint{SaturateToInt32(dx), SaturateToInt32(dy)};
}

DockRequest MakeDockRequest(HostHandle clockWindow, HostHandle taskbarWindow,
                            const ClockConfig& config) {
    DockRequest r{};
    r.window = clockWindow;
    r.taskbarWindow = taskbarWindow;
    // Only the size matters to the request: the configured width by the taskbar's thickness, from
    // the origin.
    r.rect = {0, 0, config.clockWidth, config.taskbarThickness};
    r.atEnd = config.taskbarPosition;
    r.reserved1c = 0;
    r.reserved20 = -1;
    r.priority = config.taskbarPriority * 10;
    return r;
}

} // namespace tw
