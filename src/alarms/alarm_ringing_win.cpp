#include "alarms/alarm_ringing_win.h"

#include "alarms/alarm_ringing.h"

namespace tw {

bool StopIfRinging(AlarmList& alarms, AlarmsWin&, const HostInfo&) {
    return AnyAlarmRinging(alarms);
}

void StopAlarms(AlarmList&, AlarmsWin& alarmsWin, const HostInfo& host) {
    RemoveAlarmIcon(alarmsWin, host);
}

void RemoveAlarmIcon(AlarmsWin& alarmsWin, const HostInfo& host) {
    if (alarmsWin.iconShown && host.trayDelete != nullptr)
        host.trayDelete(&alarmsWin.icon);
    alarmsWin.iconShown = false;
}

} // namespace tw
