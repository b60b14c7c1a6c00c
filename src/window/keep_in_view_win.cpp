/*
 * Moves the clock and the calendar back into view when ShiftIntoView finds a shift for them
 * against the monitors' work areas. MoveIntoView applies that shift to the window and, through its
 * references, to the position in the configuration, so the two stay in step. Only a window that
 * moved is redrawn.
 */
#include "window/keep_in_view_win.h"

#include "config/int_math.h"
#include "window/clock_placement.h"
#include "window/window_ops_win.h"

namespace tw {

namespace {

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    // GetMonitorInfoA fails unless the size is set first.
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(monitor, &info)) {
        const RECT& r = info.rcWork;
        reinterpret_cast<std::vector<HostRect>*>(list)->push_back(
            {r.left, r.top, r.right, r.bottom});
    }
    // Goes on to the next monitor even if this one gave no information; FALSE would end the
    // listing.
    return TRUE;
}

} // namespace

std::vector<HostRect> MonitorWorkAreas() {
    std::vector<HostRect> areas;
    EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

bool MoveIntoView(HWND window, std::int32_t zOrder, std::int32_t& x, std::int32_t& y) {
    RECT r = {};
    if (window == nullptr || !GetWindowRect(window, &r))
        return false;
    // Measured in screen coordinates, while x and y may be the parent's, so only the difference is
    // used: a shift of 40 takes x from -30 to 10.
    const auto shift =
        ShiftIntoView(zOrder, {r.left, r.top, r.right, r.bottom}, MonitorWorkAreas());
    if (!shift)
        return false;
    // The shift is the same in the parent's coordinates (desktop mode).
    x = SaturatingAdd(x, shift->x);
    y = SaturatingAdd(y, shift->y);
    SetWindowPos(window, nullptr, x, y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    return true;
}

void KeepWindowsInView(PluginState& s, const LocalTime& now) {
    ClockConfig& c = s.config;
    // A window being dragged is left to the user.
    if (!s.clock.dragging && MoveIntoView(s.clockWin.window, c.clockZOrder, c.xPos, c.yPos))
        RedrawClockAt(s, now);
    if (!s.calendarWindow.dragging &&
        MoveIntoView(s.calendarWin.window, c.calendarZOrder, c.calendarXPos, c.calendarYPos))
        RedrawCalendarNow(s);
}

} // namespace tw
