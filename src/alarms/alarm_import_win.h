#pragma once

#include <windows.h>

#include <atomic>
#include <string>

#include "TorvaneSDK.h"
#include "alarms/alarm_book.h"
#include "alarms/alarm_file.h"

namespace tw {

// What the alarm import thread needs: the alarms it changes, the host's
// configuration and message boxes for the save, the file, the flag the stop
// waits on and the window it tells. Filled on the window thread while no
// import thread exists.
struct AlarmImportJob {
    AlarmBook* book = nullptr;
    const HostInfo* host = nullptr; // configSource and hostWindow
    std::string path;               // alarmListPath
    std::atomic<bool>* importing = nullptr;
    HWND clock = nullptr;
    KeptAlarmFile kept; // the import thread's own, from one import to the next
};

// Body of the alarm import thread (parameter: its AlarmImportJob). When the
// file exists: reads it, deletes it (read-only or not) and applies it with
// SaveAlarms; a file that could not be deleted is passed over until it
// changes, and one that cannot be opened is left for the next look. Then
// clears the importing flag and posts MSG_ALARM_IMPORT_DONE to the clock.
DWORD WINAPI ImportAlarmFile(void* job);

} // namespace tw
