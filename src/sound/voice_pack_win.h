#pragma once

#include "frame/plugin_state.h"

namespace tw {

// Releases the loaded voice pack, if any; no voice is loaded afterwards.
void FreeVoicePack(PluginState& state);

} // namespace tw
