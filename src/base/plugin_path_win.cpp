#include "base/plugin_path_win.h"

#include <windows.h>

#include "base/plugin_path.h"

namespace tw {

std::string PluginFilePath(const HostInfo& host, std::string_view name) {
    char module[kMaxPluginPath + 2] = {};
    DWORD length = GetModuleFileNameA(static_cast<HMODULE>(host.hostModule), module, sizeof module);
    // A cut-off name would point into the wrong folder.
    if (length == 0 || length >= sizeof module - 1)
        return {};
    return ComposePluginFilePath(std::string_view(module, length), name);
}

} // namespace tw
