// What GetPluginInfo answers: the plugin record over the settings table, the
// description text, and the voice languages marked by the packs found.
#pragma once

#include <cstddef>
#include <string_view>

#include "config/settings_table.h"
#include "TorvaneSDK.h"

namespace tw {

inline constexpr char kVersionText[] = "v2.5";

// The voice packs found in the plugins folder, by language index.
struct VoiceLanguageSet {
    bool installed[kVoiceLanguageCount] = {};
};

// The language whose voice pack a file of the plugins folder is, or -1. The
// pack of a language is its upper-case name with ".Talk"; letters are compared
// without case, as the Windows file system finds "russian.talk" for it too.
int VoicePackLanguage(std::string_view fileName) noexcept;

// The pattern that lists the plugins folder's voice packs: the module's file
// name cut after its last backslash (or the whole name when it has none),
// "Plugins\" and "*.Talk". False, and "" in `out`, when it does not fit
// `capacity` bytes with its terminating zero or the module name is longer
// than a path may be.
bool VoicePackSearchPattern(std::string_view moduleFileName, char* out,
                            std::size_t capacity) noexcept;

// One call of GetPluginInfo over the table: marks the installed languages in
// upper case (never back), fills the plugin record, composes the description
// and links the rows to their lists and filters. Returns the record.
PluginInfo* CompletePluginInfo(SettingsTable& table, const VoiceLanguageSet& installed) noexcept;

// Entry `index` of the language list as it reads now ("russian" or
// "RUSSIAN"); "" for an index outside 0..45. Safe on any thread while the
// host's thread marks languages.
const char* VoiceLanguageEntry(const SettingsTable& table, int index) noexcept;

} // namespace tw
