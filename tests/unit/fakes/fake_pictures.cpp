/*
 * Looks pictures up by name, logs each attempt whether or not it succeeds, and fills the caller's
 * record with size and handle only on success.
 */
#include "fake_pictures.h"

namespace tw::fakes {

void FakePictures::Load(HostPicture& picture) {
    std::string name = picture.fileName != nullptr ? picture.fileName : "";
    auto it = pictures_.find(name);
    bool loaded = it != pictures_.end();
    loads_.push_back({name, picture.mode, loaded});
    if (!loaded) {
        // On a miss only the kind is reset; bitmap, width and height keep what the caller had in
        // them.
        picture.kind = kPictureNone;
        return;
    }
    picture.kind = it->second.kind;
    picture.bitmap = reinterpret_cast<HostHandle>(nextHandle_++);
    picture.width = it->second.width;
    picture.height = it->second.height;
}

void FakePictures::FreePicture(HostPicture&) {
    ++frees_;
}

char* FakePictures::AllocateName(std::size_t size) {
    if (noAllocator_)
        return nullptr;
    // The fake owns the block until it is destroyed; the returned pointer survives growth of the
    // vector, since only the unique_ptr moves.
    blocks_.push_back(std::make_unique<char[]>(size));
    blockSizes_.push_back(size);
    return blocks_.back().get();
}

std::vector<std::string> FakePictures::LoadedNames() const {
    std::vector<std::string> names;
    for (const LoadRecord& load : loads_)
        if (load.loaded)
            names.push_back(load.name);
    return names;
}

} // namespace tw::fakes
