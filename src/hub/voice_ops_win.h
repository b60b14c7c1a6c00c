// The voice pack's commands, as the menu and the clock window reach them.
#pragma once

#include <windows.h>

#include <string>

#include "hub/plugin_state_win.h"

namespace tw {

// A language chosen by its name in the language list, in any case
// ("english", "English", "ENGLISH"): kKeyVoiceLanguage is set to its index and
// written, then its pack is loaded on the load thread, unless one runs
// already, which then loads the latest choice. The clock window puts the pack
// in place when the thread's "done" message arrives and the new voice says the
// time. A name not in the list does nothing.
void StartVoicePackLoad(PluginState& state, const std::string& language);

// Opens the information dialog of the loaded pack on a thread of its own,
// unless it is open.
void StartVoiceInfo(PluginState& state);

// MSG_VOICE_LOAD_DONE and the stop, once the load thread has ended: its pack
// replaces the one in use.
void FinishVoicePackLoad(PluginState& state);

// MSG_VOICE_DIALOG_DONE, once the dialog's thread has ended: the kKeyLangCache
// it wrote.
void FinishVoiceInfo(PluginState& state);

} // namespace tw
