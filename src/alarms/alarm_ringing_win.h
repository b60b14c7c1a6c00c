// The ring's Win32 side: the looping sound and the bell icon in the host's
// tray, over the alarm book's decisions.
#pragma once

#include <windows.h>

#include "TorvaneSDK.h"
#include "alarms/alarm_book.h"
#include "alarms/alarms_win.h"

namespace tw {

// The looping alarm sound. Until the sounds land it can only stop.
class WinAlarmSound final : public AlarmSoundPort {
public:
    void StartAlarmSound() override;
    void StopAlarmSound() override;
};

// Window thread only: the bell icon in the tray as the book wants it now.
void SettleBell(AlarmBook& book, AlarmsWin& alarmsWin, const HostInfo& host, HINSTANCE instance);

// Stops the ringing alarms and removes the bell; answers whether something
// was ringing.
bool StopIfRinging(AlarmBook& book, AlarmsWin& alarmsWin, const HostInfo& host, HINSTANCE instance);

// Stops every ringing alarm: the sound and the bell.
void StopAlarms(AlarmBook& book, AlarmsWin& alarmsWin, const HostInfo& host, HINSTANCE instance);

// The left button released on a tray icon: the bell goes.
void DropBell(AlarmBook& book, AlarmsWin& alarmsWin, const HostInfo& host);

} // namespace tw
