// The DLL's one plugin state and the module it belongs to.
#pragma once

#include <windows.h>

#include "frame/plugin_state_win.h"

namespace tw {

PluginState& Plugin();
HINSTANCE PluginInstance();
// A start begins from a fresh state, as at load.
void ResetPlugin();

inline HWND AsWindow(HostHandle handle) {
    return static_cast<HWND>(handle);
}

} // namespace tw
