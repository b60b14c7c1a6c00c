// The host's picture loader as the core uses it. The core fills the record
// (name and mode) and the host loads into it; see skin_pictures.h.
#pragma once

#include <cstddef>

#include "TorvaneSDK.h"

namespace tw {

class PicturePort {
public:
    virtual ~PicturePort() = default;
    // LoadImageEx on a record whose name and mode are set. A file that can't
    // be loaded leaves the bitmap word, width and height at 0.
    virtual void Load(HostPicture& picture) = 0;
    // FreePicture; a failure inside the host is swallowed.
    virtual void FreePicture(HostPicture& picture) = 0;
    // A block from the host's own allocator ("malloc"); the picture that
    // names it owns it and the host frees it with the picture. Null when the
    // host offers no allocator.
    virtual char* AllocateName(std::size_t size) = 0;
};

} // namespace tw
