#include "alarms/alarm_import_win.h"

#include "frame/plugin_global_win.h"
#include "window/plugin_messages.h"

namespace tw {

DWORD WINAPI ImportAlarmFile(void* param) {
    auto& state = *static_cast<PluginState*>(param);
    // The alarm list file is read here once the alarm model exists.
    state.alarms.alarmImporting = false;
    PostMessageA(AsWindow(state.clockWindow), MSG_ALARM_IMPORT_DONE, 0, 0);
    return 0;
}

} // namespace tw
