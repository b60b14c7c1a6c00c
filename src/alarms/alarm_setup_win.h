// The setup dialog "ASETUP" of one alarm, modal on the clock window's thread.
#pragma once

#include <windows.h>

#include "TorvaneSDK.h"
#include "alarms/alarm_book.h"

namespace tw {

// What the setup dialog reads and changes.
struct AlarmSetupJob {
    AlarmBook* book = nullptr;
    const HostInfo* host = nullptr; // the configuration and the message boxes of the save
    int alarm = 0;                  // setupAlarmIndex
    HWND* window = nullptr;         // setupDialogWindow, kept while the dialog is open
};

// Shows the dialog for job.alarm, owned by `clock`, and returns when it ends.
void RunAlarmSetup(HINSTANCE instance, HWND clock, AlarmSetupJob& job);

} // namespace tw
