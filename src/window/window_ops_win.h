// Window operations of the running clock.
#pragma once

#include "frame/plugin_state.h"

namespace tw {

// A full-screen application is in front: both windows go to the bottom and
// stop redrawing.
void SinkWindows(PluginState& state);

// It has ended: windows of mode 2 go back on top and everything redraws.
void RestoreTopmost(PluginState& state);

} // namespace tw
