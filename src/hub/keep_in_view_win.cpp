/*
 * Brings the clock and calendar windows back into view when the monitors no longer cover their
 * place. MoveIntoView compares a window's screen rectangle with the current monitors and applies
 * one shift to both the window and the caller's position. KeepWindowsInView does this for each
 * window and redraws the one that moved.
 */
#include "hub/keep_in_view_win.h"

#include "config/int_math.h"
#include "clock/clock_placement.h"
#include "hub/window_ops_win.h"

namespace tw {

namespace {

HostRect Host(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    // GetMonitorInfoA fails unless the size is set beforehand.
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(monitor, &info))
        reinterpret_cast<std::vector<MonitorArea>*>(list)->push_back(
            {Host(info.rcMonitor), Host(info.rcWork)});
    // TRUE keeps the enumeration going, even past a monitor whose details could not be had.
    return TRUE;
}

} // namespace

std::vector<MonitorArea> Monitors() {
    std::vector<MonitorArea> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

bool MoveIntoView(HWND window, std::int32_t zOrder, std::int32_t& x, std::int32_t& y) {
    RECT r = {};
    if (window == nullptr || !GetWindowRect(window, &r))
        return false;
    const auto shift = ShiftIntoView(zOrder, Host(r), Monitors());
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
    // The dragging test comes first, so a dragged window is not even measured.
    if (!s.clock.dragging && MoveIntoView(s.clockWin.window, c.clockZOrder, c.xPos, c.yPos))
        RedrawClockAt(s, now);
    if (!s.calendarWindow.dragging &&
        MoveIntoView(s.calendarWin.window, c.calendarZOrder, c.calendarXPos, c.calendarYPos))
        RedrawCalendarNow(s);
}

} // namespace tw
