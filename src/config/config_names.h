// The sections of the host configuration that the plugin reads.
#pragma once

#include "base/plugin_name.h"

namespace tw {

extern const char kTaskbarClockSection[]; // the host's own taskbar clock, read only

} // namespace tw
