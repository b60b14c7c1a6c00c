/*
 * Forwards file questions to the host; the qualifiers reach the free functions instead of
 * recursing into the members.
 */
#include "config/file_port_win.h"

#include "base/plugin_path_win.h"
#include "st_api.h"

namespace tw {

bool HostFilePort::FileExists(const char* path) {
    return ::FileExists(path) != FALSE;
}

std::string HostFilePort::PluginFilePath(std::string_view name) {
    return tw::PluginFilePath(host_, name);
}

} // namespace tw
