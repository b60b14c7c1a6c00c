#include "window/clock_menu_win.h"

#include "window/alarm_ops_win.h"

namespace tw {

void ShowClockMenu(PluginState&, POINT) {}

void ShowTrayMenu(PluginState&) {}

// Until the menu lands, only the alarm commands are carried out.
void RunClockCommand(PluginState& state, WORD command) {
    RunAlarmCommand(state, command);
}

} // namespace tw
