/*
 * Turns the z-order setting into styles, parent and position as plain data; no window is touched
 * here. ClockPlacement handles 3, the taskbar child, itself and passes the rest on: 0 gives a
 * child of the desktop, 2 a topmost popup, other values a plain popup. MakeDockRequest fills the
 * host's docking record from the same configuration.
 */
#include "window/clock_placement.h"

namespace tw {

WindowPlacement DesktopOrPopupPlacement(std::int32_t zOrder, std::uint32_t layeredExStyle,
                                        std::uint32_t ghostBit, std::int32_t x, std::int32_t y,
                                        std::int32_t width, std::int32_t height) {
    WindowPlacement p;
    p.x = x;
    p.y = y;
    p.width = width;
    p.height = height;
    if (zOrder == 0) {
        // A child of the host's desktop window is never layered.
        p.style = kWsChild | kWsClipSiblings | kWsClipChildren;
        p.parent = ParentWindow::Desktop;
        return p;
    }
    p.style = kWsPopup;
    p.exStyle = kWsExToolWindow | layeredExStyle | ghostBit;
    if (zOrder == 2)
        p.exStyle |= kWsExTopmost;
    return p;
}

WindowPlacement ClockPlacement(const ClockConfig& config, std::uint32_t layeredExStyle,
                               std::uint32_t ghostBit) {
    // The configured position and size are left out here, since the host places a docked clock.
    if (config.clockZOrder == 3) {
        WindowPlacement p;
        p.style = kWsChild | kWsVisible | kWsClipSiblings | kWsClipChildren;
        p.parent = ParentWindow::Taskbar;
        p.titled = true;
        return p;
    }
    return DesktopOrPopupPlacement(config.clockZOrder, layeredExStyle, ghostBit, config.xPos,
                                   config.yPos, config.clockWidth, config.clockHeight);
}

DockRequest MakeDockRequest(HostHandle clockWindow, HostHandle taskbarWindow,
                            const ClockConfig& config) {
    DockRequest r{};
    r.window = clockWindow;
    r.taskbarWindow = taskbarWindow;
    // Width from the clock, height from the taskbar: 120 and 30 give {0, 0, 120, 30}.
    r.rect = {0, 0, config.clockWidth, config.taskbarThickness};
    r.atEnd = config.taskbarPosition;
    r.reserved1c = 0;
    r.reserved20 = -1;
    // A setting of 5 is sent as 50.
    r.priority = config.taskbarPriority * 10;
    return r;
}

} // namespace tw
