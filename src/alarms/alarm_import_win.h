#pragma once

#include <windows.h>

#include <atomic>

namespace tw {

// What the alarm import thread needs: the flag it clears when done and the
// window it tells.
struct AlarmImportJob {
    std::atomic<bool>* importing = nullptr;
    HWND clock = nullptr;
};

// Body of the alarm import thread (parameter: its AlarmImportJob). Reads the
// alarm list file when there is one, then clears the importing flag and
// posts MSG_ALARM_IMPORT_DONE to the clock window.
DWORD WINAPI ImportAlarmFile(void* job);

} // namespace tw
