// GetPluginInfo's side in the DLL: the one settings table of the loaded
// plugin, completed with the voice packs found in the plugins folder.
#pragma once

#include "TorvaneSDK.h"

namespace tw {

// Scans the plugins folder for voice packs and completes the table. Valid
// whether or not the plugin has been started; runs on the host's thread.
PluginInfo* PluginInfoForHost() noexcept;

// Entry `index` of the voice language list as the host's list shows it now
// (see VoiceLanguageEntry); any thread.
const char* VoiceLanguageEntryForHost(int index) noexcept;

} // namespace tw
