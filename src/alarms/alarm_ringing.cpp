#include "alarms/alarm_ringing.h"

namespace tw {

bool AnyAlarmRinging(const AlarmList& alarms) {
    for (const Alarm& alarm : alarms) {
        if (alarm.ringing)
            return true;
    }
    return false;
}

void SilenceAlarms(AlarmList& alarms) {
    for (Alarm& alarm : alarms) {
        alarm.ringing = false;
        alarm.silenced = true;
    }
}

} // namespace tw
