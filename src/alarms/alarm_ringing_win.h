#pragma once

#include "TorvaneSDK.h"
#include "alarms/alarm.h"
#include "alarms/alarms_win.h"

namespace tw {

// Stops the ringing alarms and removes the ringing-alarm icon; answers
// whether something was ringing.
bool StopIfRinging(AlarmList& alarms, AlarmsWin& alarmsWin, const HostInfo& host);

// Stops every ringing alarm: the sound, the ringing dialog and the icon.
void StopAlarms(AlarmList& alarms, AlarmsWin& alarmsWin, const HostInfo& host);

// Takes the ringing-alarm icon out of the host's tray, if it is there.
void RemoveAlarmIcon(AlarmsWin& alarmsWin, const HostInfo& host);

} // namespace tw
