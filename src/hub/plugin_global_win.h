// The DLL's one plugin state.
#pragma once

#include <windows.h>

#include "base/plugin_instance_win.h"
#include "hub/plugin_state_win.h"

namespace tw {

// The state of the run under way; only while PluginExists().
PluginState& Plugin();
bool PluginExists();
// A start begins from a fresh state; the end of its stop takes it down.
void ResetPlugin();
void EndPlugin();

// The popup menu's own loop runs this thread's messages: a stop may have come
// in it, and a new start after it in the same storage. True while the run that
// opened the menu from `window` is still the one under way.
inline bool SameRunAfterMenu(const PluginState* before, HWND window) {
    return PluginExists() && &Plugin() == before && IsWindow(window);
}

inline HWND AsWindow(HostHandle handle) {
    return static_cast<HWND>(handle);
}

} // namespace tw
