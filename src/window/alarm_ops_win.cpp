#include "window/alarm_ops_win.h"

namespace tw {

// Until the dialogs land these do nothing.
void OpenAlarmSetup(PluginState& state, int n) {
    (void)state;
    (void)n;
}

void StartAlarmTest(PluginState& state) {
    (void)state;
}

} // namespace tw
