// Files as the loader sees them: whether one exists, as the host's file
// check answers it, and where the files of the plugins folder are. Names
// are passed exactly as the settings hold them; resolving them is the host's.
#pragma once

#include <string>
#include <string_view>

namespace tw {

class FilePort {
public:
    virtual ~FilePort() = default;
    virtual bool FileExists(const char* path) = 0;
    // `name` in the plugins folder beside the host's module; "" when that
    // path would be too long (no file has that name).
    virtual std::string PluginFilePath(std::string_view name) = 0;
};

// An empty setting names no file; the host isn't asked, since some hosts
// resolve "" to a folder that exists.
inline bool NamedFileExists(FilePort& files, const char* name) {
    return *name != '\0' && files.FileExists(name);
}

} // namespace tw
