// The picture port over starter.dll: LoadImageEx, FreePicture and the
// host's own allocator, which starter.dll exports as "malloc".
#pragma once

#include "config/picture_port.h"

namespace tw {

class HostPicturePort final : public PicturePort {
public:
    void Load(HostPicture& picture) override;
    void FreePicture(HostPicture& picture) override;
    char* AllocateName(std::size_t size) override;
};

} // namespace tw
