// The clock's window class, the creation of its window and what only the
// Win32 side of the clock window holds.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <cstdint>

#include "TorvaneSDK.h"
#include "config/clock_config.h"

namespace tw {

struct ClockWindowWin {
    HWND window = nullptr;
    APPBARDATA appBar{}; // registered only to hear about full-screen applications
    DockRequest dock{};  // the request that docked the clock in the taskbar
};

// The class "Tickwell": redrawn on resize, double clicks, the arrow cursor,
// no icon, no background brush. The procedure is the hub's.
bool RegisterClockClass(HINSTANCE instance, WNDPROC procedure);

// Start step 10: the window as the placement table gives it for kKeyClockZOrder.
HWND CreateClockWindow(const ClockConfig& config, const HostInfo& host, HINSTANCE instance,
                       std::uint32_t layeredExStyle, std::uint32_t ghostBit);

// Start step 13: the app bar record, for the full-screen notifications.
void RegisterAppBar(ClockWindowWin& clockWin);
// Stop step 12g.
void UnregisterAppBar(ClockWindowWin& clockWin);

// Start step 16: asks the host to dock the clock in its taskbar; the host
// places and sizes it before the call returns. Answers the window's
// rectangle afterwards.
HostRect DockClock(ClockWindowWin& clockWin, const ClockConfig& config, const HostInfo& host);

} // namespace tw
