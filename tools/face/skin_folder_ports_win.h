// The loader's file and picture ports for a skin outside a running shell:
// the host's own calls, with relative names taken in a folder of our
// choosing instead of the host program's folder. Every picture that was
// named but could not be loaded is remembered, for the author.
#pragma once

#include <string>
#include <vector>

#include "config/file_port.h"
#include "config/picture_port.h"

namespace tools {

// `folder` ends with a backslash. A name with a drive or a leading slash or
// backslash is taken as it is, as the host does.
std::string ResolveSkinName(const std::string& folder, const char* name);

class FolderFilePort final : public tw::FilePort {
public:
    explicit FolderFilePort(std::string folder) : folder_(std::move(folder)) {}
    bool FileExists(const char* path) override;
    // No plugins folder: nothing the face draws lives there.
    std::string PluginFilePath(std::string_view) override { return ""; }

private:
    std::string folder_;
};

struct MissingPicture {
    std::string name;     // as the configuration holds it
    std::string resolved; // where it was looked for
    bool exists = false;  // the file is there, but is no picture the host can read
};

class FolderPicturePort final : public tw::PicturePort {
public:
    explicit FolderPicturePort(std::string folder) : folder_(std::move(folder)) {}
    void Load(tw::HostPicture& picture) override;
    void FreePicture(tw::HostPicture& picture) override;
    char* AllocateName(std::size_t size) override;

    const std::vector<MissingPicture>& Missing() const { return missing_; }

private:
    std::string folder_;
    std::vector<MissingPicture> missing_;
};

} // namespace tools
