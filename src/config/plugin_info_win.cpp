#include "config/plugin_info_win.h"

#include <windows.h>

#include <string_view>
#include <type_traits>

#include "config/plugin_info.h"
#include "config/settings_table.h"

namespace tw {

namespace {

// The host keeps addresses into the table from any call of GetPluginInfo,
// which may come before InitGlobalModule and after DoneModule: so the table
// is not part of the plugin state that start and stop build and clear, but a
// static of its own, made at the first call and never destroyed.
static_assert(std::is_trivially_destructible_v<SettingsTable>,
              "nothing of the table may run when the DLL is unloaded");

SettingsTable& HostTable() noexcept {
    static SettingsTable table = NewSettingsTable();
    return table;
}

// The plugins folder is beside the host's program; HostInfo may not exist
// yet, so the program's own module name is asked for.
VoiceLanguageSet FindVoicePacks() noexcept {
    VoiceLanguageSet found;
    char module[MAX_PATH + 1];
    DWORD length = GetModuleFileNameA(nullptr, module, sizeof module);
    if (length == 0 || length >= sizeof module)
        return found;
    char pattern[MAX_PATH + 16];
    if (!VoicePackSearchPattern(std::string_view(module, length), pattern, sizeof pattern))
        return found;

    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(pattern, &entry);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        int language = VoicePackLanguage(entry.cFileName);
        if (language >= 0)
            found.installed[language] = true;
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return found;
}

} // namespace

PluginInfo* PluginInfoForHost() noexcept {
    return CompletePluginInfo(HostTable(), FindVoicePacks());
}

const char* VoiceLanguageEntryForHost(int index) noexcept {
    return VoiceLanguageEntry(HostTable(), index);
}

} // namespace tw
