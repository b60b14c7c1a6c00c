// The clock's icon in the host's tray.
#pragma once

#include "frame/plugin_state.h"

namespace tw {

// Start step 24: icon "ICON"n of "Tray Icon" n >= 1, at 16 x 16.
void ShowTrayIcon(PluginState& state);

// Stop step 12d: the clock's icon and the ringing-alarm icon leave the tray.
void RemoveTrayIcons(PluginState& state);

} // namespace tw
