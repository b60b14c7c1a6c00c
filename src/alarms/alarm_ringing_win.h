// The ring's Win32 side: the looping sound and the bell icon in the host's
// tray, over the alarm book's decisions.
#pragma once

#include <windows.h>

#include "TorvaneSDK.h"
#include "alarms/alarm_book.h"
#include "alarms/alarms_win.h"

namespace tw {

// The looping alarm sound: kKeyAlarmWaveFile when it exists, else the
// embedded "ALARM"; asynchronous, so the caller never waits for it.
class WinAlarmSound final : public AlarmSoundPort {
public:
    explicit WinAlarmSound(const char* alarmWaveFile = nullptr) : file_(alarmWaveFile) {}
    void StartAlarmSound() override;
    void StopAlarmSound() override;

private:
    const char* file_;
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
