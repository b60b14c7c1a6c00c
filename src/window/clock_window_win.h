// The clock's window class and the creation of its window.
#pragma once

#include <windows.h>

#include <cstdint>

#include "frame/plugin_state.h"

namespace tw {

// The class "Tickwell": redrawn on resize, double clicks, the arrow cursor,
// no icon, no background brush.
bool RegisterClockClass(HINSTANCE instance);

// Start step 10: the window as the placement table gives it for "Clock Z-Order".
HWND CreateClockWindow(const PluginState& state, std::uint32_t ghostBit);

// Start step 16: asks the host to dock the clock in its taskbar; the host
// places and sizes it before the call returns.
void DockClock(PluginState& state);

} // namespace tw
