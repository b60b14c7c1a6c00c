// What only the Win32 side of the alarms holds.
#pragma once

#include <windows.h>

#include "TorvaneSDK.h"
#include "alarms/alarm_dialog_win.h"
#include "alarms/alarm_import_win.h"
#include "alarms/alarm_setup_win.h"
#include "alarms/alarm_test_win.h"

namespace tw {

struct AlarmsWin {
    HWND clock = nullptr;             // the window the bell's mouse messages go to
    TrayIconRecord icon{};            // the ringing-alarm tray icon, id 2; shown per the book
    HWND setupDialogWindow = nullptr; // the setup dialog while it is open
    AlarmDialogJob dialogJob;         // the ringing dialog thread's, with alarmDialogWindow
    AlarmSetupJob setupJob;
    AlarmTestJob testJob;
    AlarmImportJob importJob;
};

} // namespace tw
