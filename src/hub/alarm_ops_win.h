// The alarms' commands, as the menu reaches them, and the alarm threads'
// starts and hand-overs, as the start, the scheduler and the clock window
// reach them.
#pragma once

#include <string>

#include "hub/plugin_state_win.h"

namespace tw {

// The setup dialog "ASETUP" for alarm n, modal on the clock window's thread.
void OpenAlarmSetup(PluginState& state, int n);

// "Проверить будильник...": the alarm sound on the test thread.
void StartAlarmTest(PluginState& state);

// The import thread over "Alarms.plc", unless one runs.
void StartAlarmImport(PluginState& state);

// ShowAlarmDialog with the ringing dialog's job filled from the state.
void ShowRingingDialog(PluginState& state, const std::string& text);

// MSG_ALARM_STOPPED: the ringing dialog's "&OK" has stopped the rings; the
// bell goes, and the time is said when asked and no talk task runs.
void OnAlarmsStopped(PluginState& state, bool speak);

} // namespace tw
