/*
 * Carries out the placement decisions through Win32 calls. RegisterClockClass must succeed before
 * CreateClockWindow, which uses the same class name, and the window handle must be in
 * ClockWindowWin before the app bar or docking calls use it.
 */
#include "clock/clock_window_win.h"

#include "clock/clock_placement.h"
#include "base/plugin_messages.h"

namespace tw {

// This is the size with 32-bit pointers; a 64-bit build stops here.
static_assert(sizeof(APPBARDATA) == 36);

bool RegisterClockClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSA windowClass{};
    // Without CS_DBLCLKS the window would get no double-click messages.
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kPluginName;
    return RegisterClassA(&windowClass) != 0;
}

HWND CreateClockWindow(const ClockConfig& config, const HostInfo& host, HINSTANCE instance,
                       std::uint32_t layeredExStyle, std::uint32_t ghostBit) {
    WindowPlacement p = ClockPlacement(config, layeredExStyle, ghostBit);
    HWND parent = nullptr;
    if (p.parent == ParentWindow::Desktop)
        parent = static_cast<HWND>(host.desktopWindow);
    else if (p.parent == ParentWindow::Taskbar)
        parent = static_cast<HWND>(host.taskbarWindow);
    return CreateWindowExA(p.exStyle, kPluginName, p.titled ? kPluginName : nullptr, p.style, p.x,
                           p.y, p.width, p.height, parent, nullptr, instance, nullptr);
}

void RegisterAppBar(ClockWindowWin& clockWin) {
    // The structure stays in clockWin because UnregisterAppBar passes it again, with the size and
    // window set here.
    clockWin.appBar = {};
    clockWin.appBar.cbSize = sizeof(APPBARDATA);
    clockWin.appBar.hWnd = clockWin.window;
    clockWin.appBar.uCallbackMessage = MSG_APPBAR;
    SHAppBarMessage(ABM_NEW, &clockWin.appBar);
}

void UnregisterAppBar(ClockWindowWin& clockWin) {
    SHAppBarMessage(ABM_REMOVE, &clockWin.appBar);
}

HostRect DockClock(ClockWindowWin& clockWin, const ClockConfig& config, const HostInfo& host) {
    // SendMessageA returns only once the host has handled the request, so the rectangle read
    // afterwards, in screen coordinates, reflects what the host did during the call.
    clockWin.dock = MakeDockRequest(clockWin.window, host.taskbarWindow, config);
    SendMessageA(static_cast<HWND>(host.hostWindow), HOST_DOCK_ITEM, 0,
                 reinterpret_cast<LPARAM>(&clockWin.dock));
    RECT r{};
    GetWindowRect(clockWin.window, &r);
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace tw
