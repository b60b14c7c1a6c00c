// The start and the stop of the plugin, each in its fixed order.
#pragma once

#include "hub/plugin_state_win.h"

namespace tw {

void StartPlugin(PluginState& state, const HostInfo* hostInfo);
void StopPlugin(PluginState& state);

} // namespace tw
