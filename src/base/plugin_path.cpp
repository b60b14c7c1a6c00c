/*
 * Builds a plugin file's path by text work alone; the disk is not consulted.
 */
#include "base/plugin_path.h"

namespace tw {

std::string ComposePluginFilePath(std::string_view moduleFileName, std::string_view name) {
    constexpr std::string_view kFolder = "Plugins\\";
    if (moduleFileName.size() > kMaxPluginPath)
        return {};
    std::size_t slash = moduleFileName.rfind('\\');
    std::string_view folder =
        slash == std::string_view::npos ? moduleFileName : moduleFileName.substr(0, slash + 1);
    // Checked before anything is allocated. "C:\Host\a.exe" with "b.ini" gives
    // "C:\Host\Plugins\b.ini".
    if (folder.size() + kFolder.size() + name.size() > kMaxPluginPath)
        return {};
    std::string path;
    path.reserve(folder.size() + kFolder.size() + name.size());
    path.append(folder).append(kFolder).append(name);
    return path;
}

} // namespace tw
