#include "alarms/alarm_ringing_win.h"

#include "alarms/alarm_ringing.h"

namespace tw {

bool StopIfRinging(PluginState& state) {
    return AnyAlarmRinging(state.alarmList);
}

} // namespace tw
