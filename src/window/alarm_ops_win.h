// The alarms' commands, as the menu reaches them.
#pragma once

#include "frame/plugin_state_win.h"

namespace tw {

// The setup dialog "ASETUP" for alarm n, modal on the clock window's thread.
void OpenAlarmSetup(PluginState& state, int n);

// "Проверить будильник...": the alarm sound on the test thread.
void StartAlarmTest(PluginState& state);

} // namespace tw
