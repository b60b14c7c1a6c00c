/*
 * Joins a sound name to the folder part of the program's file name, unless the name is absolute.
 */
#include "sound/sound_file_path.h"

#include "base/plugin_path.h"

namespace tw {

namespace {

bool IsAbsolute(std::string_view name) {
    if (name.size() >= 2 && name[1] == ':')
        return true;
    // name[0] is read unchecked; SoundFilePath has already returned on an empty name.
    return name[0] == '\\' || name[0] == '/';
}

} // namespace

std::string SoundFilePath(std::string_view programFileName, std::string_view name) {
    if (name.empty())
        return {};
    std::string path;
    if (IsAbsolute(name)) {
        path = name;
    } else {
        // The cut keeps the separator: "C:\App\shell.exe" and "a.wav" give "C:\App\a.wav".
        const std::size_t cut = programFileName.find_last_of("\\/");
        if (cut != std::string_view::npos)
            path = programFileName.substr(0, cut + 1);
        path += name;
    }
    return path.size() < kMaxPluginPath ? path : std::string();
}

} // namespace tw
