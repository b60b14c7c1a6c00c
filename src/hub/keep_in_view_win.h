// Keeping the windows where the user can reach them: a stored position not
// wholly on a monitor is shown in the nearest work area, at start and when
// the displays change. Only the position in memory moves; the stored one stays
// until the user drags.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "hub/plugin_state_win.h"
#include "base/local_time.h"
#include "TorvaneSDK.h"
#include "clock/clock_placement.h"

namespace tw {

// Every monitor with its work area, as the system has them now.
std::vector<MonitorArea> Monitors();

// Moves `window` (of placement mode `zOrder`) into view when it is not;
// (x, y), its position in memory, follows. True when it moved.
bool MoveIntoView(HWND window, std::int32_t zOrder, std::int32_t& x, std::int32_t& y);

// WM_DISPLAYCHANGE: the clock and the calendar back into view, each redrawn
// where it moved. Nothing moves while the user drags it.
void KeepWindowsInView(PluginState& state, const LocalTime& now);

} // namespace tw
