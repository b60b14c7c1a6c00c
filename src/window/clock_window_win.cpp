/*
 * Registers the clock's class, creates its window and docks it, in that order: creation finds the
 * class by kPluginName, and docking needs the new handle. CreateClockWindow only returns that
 * handle, so the caller must store it in `state.clockWindow` before DockClock reads it.
 */
#include "window/clock_window_win.h"

#include "frame/plugin_global_win.h"
#include "window/clock_placement.h"
#include "window/clock_window_proc_win.h"
#include "window/plugin_messages.h"

namespace tw {

// False when Windows declines, for instance because this module has already registered the class.
bool RegisterClockClass(HINSTANCE instance) {
    WNDCLASSA windowClass{};
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = ClockWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kPluginName;
    return RegisterClassA(&windowClass) != 0;
}

HWND CreateClockWindow(const PluginState& state, std::uint32_t ghostBit) {
    WindowPlacement p = ClockPlacement(state.config, state.layeredExStyle, ghostBit);
    HWND parent = nullptr;
    if (p.parent == ParentWindow::Desktop)
        parent = AsWindow(state.host.desktopWindow);
    else if (p.parent == ParentWindow::Taskbar)
        parent = AsWindow(state.host.taskbarWindow);
    return CreateWindowExA(p.exStyle, kPluginName, p.titled ? kPluginName : nullptr, p.style, p.x,
                           p.y, p.width, p.height, parent, nullptr,
                           static_cast<HINSTANCE>(state.instance), nullptr);
}

void DockClock(PluginState& state) {
    // Kept in the state and not on the stack, so the address sent to the host outlives this call.
    state.dock = MakeDockRequest(state.clockWindow, state.host.taskbarWindow, state.config);
    state.clockLayered = false;
    // SendMessageA returns only after the host has handled the request; a posted message would let
    // the rectangle below be read too early.
    SendMessageA(AsWindow(state.host.hostWindow), HOST_DOCK_ITEM, 0,
                 reinterpret_cast<LPARAM>(&state.dock));
    RECT r{};
    GetWindowRect(AsWindow(state.clockWindow), &r);
    state.clockRect = {r.left, r.top, r.right, r.bottom};
}

} // namespace tw
