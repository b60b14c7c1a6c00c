// The clock's context menu and its commands: reached from a right click on
// the clock, the tray icon's right press and WM_COMMAND.
#pragma once

#include <windows.h>

#include "hub/plugin_state_win.h"

namespace tw {

// The menu at the cursor after a right click on the clock; kKeyStayVisible
// holds while it is open.
void ShowClockMenu(PluginState& state, POINT cursor);

// The same menu from the tray icon's right press, with the host told of the
// modal menu before and after.
void ShowTrayMenu(PluginState& state);

// A menu command by its id, once the menu has closed.
void RunClockCommand(PluginState& state, WORD command);

} // namespace tw
