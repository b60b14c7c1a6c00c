#include "face/skin_folder_ports_win.h"

#include <windows.h>

#include "config/skin_set.h"
#include "st_api.h"

namespace tools {

std::string ResolveSkinName(const std::string& folder, const char* name) {
    if (name == nullptr || *name == '\0')
        return "";
    const bool rooted = name[0] == '\\' || name[0] == '/' || (name[0] != '\0' && name[1] == ':');
    return rooted ? std::string(name) : folder + name;
}

bool FolderFilePort::FileExists(const char* path) {
    if (path == nullptr || *path == '\0')
        return false;
    return ::FileExists(ResolveSkinName(folder_, path).c_str()) != FALSE;
}

void FolderPicturePort::Load(tw::HostPicture& picture) {
    char* named = picture.fileName;
    if (named == nullptr || *named == '\0') {
        LoadImageEx(&picture);
        return;
    }
    // The host reads the name only during the load; the record gets its own
    // name block back, which the host may free with the picture.
    std::string resolved = ResolveSkinName(folder_, named);
    picture.fileName = resolved.data();
    LoadImageEx(&picture);
    picture.fileName = named;
    if (tw::IsLoaded(picture))
        return;
    for (const MissingPicture& m : missing_) {
        if (m.name == named)
            return;
    }
    missing_.push_back({named, resolved, ::FileExists(resolved.c_str()) != FALSE});
}

void FolderPicturePort::FreePicture(tw::HostPicture& picture) {
    ::FreePicture(&picture);
}

char* FolderPicturePort::AllocateName(std::size_t size) {
    // The host frees a picture's name block only when it came from its own allocator.
    HMODULE starter = GetModuleHandleA("starter.dll");
    auto allocate = reinterpret_cast<HostAllocFunction>(
        reinterpret_cast<void*>(starter != nullptr ? GetProcAddress(starter, "malloc") : nullptr));
    return allocate != nullptr ? static_cast<char*>(allocate(static_cast<DWORD>(size))) : nullptr;
}

} // namespace tools
