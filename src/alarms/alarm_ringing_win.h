#pragma once

#include "frame/plugin_state.h"

namespace tw {

// Stops the ringing alarms and removes the ringing-alarm icon; answers
// whether something was ringing.
bool StopIfRinging(PluginState& state);

} // namespace tw
