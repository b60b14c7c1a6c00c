// What only the Win32 side of the alarms holds.
#pragma once

#include <windows.h>

#include "TorvaneSDK.h"
#include "alarms/alarm_import_win.h"

namespace tw {

struct AlarmsWin {
    HWND clock = nullptr;             // the window the bell's mouse messages go to
    TrayIconRecord icon{};            // the ringing-alarm tray icon, id 2; shown per the book
    HWND dialogWindow = nullptr;      // the ringing dialog while it is open
    HWND setupDialogWindow = nullptr; // the setup dialog while it is open
    AlarmImportJob importJob;
};

} // namespace tw
