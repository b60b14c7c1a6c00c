// The plain keys of the plugin's section, keys 1 to 93 in the order of the
// load, each range check (the host's, through the port) right after its
// read except the three that wait until the configuration is closed.
#pragma once

#include "config/clock_config.h"
#include "config/config_port.h"

namespace tw {

// Into a freshly reset record: a missing key keeps the field's initial value.
void ReadClockKeys(ClockConfig& config, ConfigPort& cfg);

// kKeyShowBuildInCalendar, kKeyCalendarZOrder and kKeyWeekStartAt, through
// the port's range check after the batch is closed.
void ApplyDeferredChecks(ClockConfig& config, ConfigPort& cfg);

} // namespace tw
