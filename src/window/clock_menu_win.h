// The clock's context menu and its commands: reached from a right click on
// the clock, the tray icon's right press and WM_COMMAND. The menu itself
// comes with its own issue; until then these do nothing.
#pragma once

#include <windows.h>

#include "frame/plugin_state_win.h"

namespace tw {

// The menu at the cursor after a right click on the clock.
void ShowClockMenu(PluginState& state, POINT cursor);

// The same menu from the tray icon's right press.
void ShowTrayMenu(PluginState& state);

// A menu command by its id.
void RunClockCommand(PluginState& state, WORD command);

} // namespace tw
