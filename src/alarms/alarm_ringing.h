// The frame's view of the ringing alarms at stop.
#pragma once

#include "alarms/alarm.h"

namespace tw {

// Some alarm is ringing now.
bool AnyAlarmRinging(const AlarmList& alarms);

// For each of the ten alarms: not ringing, and silenced for the current minute.
void SilenceAlarms(AlarmList& alarms);

} // namespace tw
