// The voice pack's commands, as the menu and the clock window reach them.
#pragma once

#include <string>

#include "frame/plugin_state_win.h"

namespace tw {

// Loads the pack of `language` on the load thread (the menu's language items);
// the clock window applies it when the thread's "done" message arrives.
void StartVoicePackLoad(PluginState& state, const std::string& language);

// Opens the information dialog of the loaded pack on a thread of its own.
void StartVoiceInfo(PluginState& state);

} // namespace tw
