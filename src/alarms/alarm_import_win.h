#pragma once

#include <windows.h>

namespace tw {

// Body of the alarm import thread (parameter: the plugin state). Reads the
// alarm list file when there is one, then clears alarmImporting and posts
// MSG_ALARM_IMPORT_DONE to the clock window.
DWORD WINAPI ImportAlarmFile(void* state);

} // namespace tw
