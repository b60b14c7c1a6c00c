// A picture loader over named sizes: a known name loads as a picture of its
// size with a fresh bitmap handle, any other name leaves the record empty.
// Every load, name block and free is recorded.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/picture_port.h"

namespace tw::fakes {

class FakePictures : public PicturePort {
public:
    struct Picture {
        std::int32_t width, height;
        std::int32_t kind = kPictureAlpha;
    };
    void Add(const std::string& name, std::int32_t width, std::int32_t height,
             std::int32_t kind = kPictureAlpha) {
        pictures_[name] = {width, height, kind};
    }
    // A host without its "malloc" export.
    void SetNoAllocator(bool none) { noAllocator_ = none; }

    void Load(HostPicture& picture) override;
    void FreePicture(HostPicture& picture) override;
    char* AllocateName(std::size_t size) override;

    struct LoadRecord {
        std::string name;
        std::int32_t mode;
        bool loaded;
    };
    const std::vector<LoadRecord>& Loads() const { return loads_; }
    // Names of the successful loads, in order.
    std::vector<std::string> LoadedNames() const;
    const std::vector<std::size_t>& BlockSizes() const { return blockSizes_; }
    int Frees() const { return frees_; }

private:
    std::map<std::string, Picture> pictures_;
    std::vector<LoadRecord> loads_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<std::size_t> blockSizes_;
    std::uintptr_t nextHandle_ = 0x1000;
    bool noAllocator_ = false;
    int frees_ = 0;
};

} // namespace tw::fakes
