#include "alarms/alarm_import_win.h"

#include "window/plugin_messages.h"

namespace tw {

DWORD WINAPI ImportAlarmFile(void* param) {
    auto& job = *static_cast<AlarmImportJob*>(param);
    // The alarm list file is read here once the alarm model exists.
    job.importing->store(false);
    PostMessageA(job.clock, MSG_ALARM_IMPORT_DONE, 0, 0);
    return 0;
}

} // namespace tw
