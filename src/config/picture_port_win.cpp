#include "config/picture_port_win.h"

#include "base/fault_guard_win.h"
#include "st_api.h"

namespace tw {

void HostPicturePort::Load(HostPicture& picture) {
    LoadImageEx(&picture);
}

void HostPicturePort::FreePicture(HostPicture& picture) {
    CallSwallowingFaults([](void* p) { ::FreePicture(static_cast<HostPicture*>(p)); }, &picture);
}

char* HostPicturePort::AllocateName(std::size_t size) {
    // Looked up by name, never imported: the block must come from the
    // allocator the host frees it with.
    HMODULE starter = GetModuleHandleA("starter.dll");
    auto allocate = reinterpret_cast<HostAllocFunction>(
        reinterpret_cast<void*>(starter != nullptr ? GetProcAddress(starter, "malloc") : nullptr));
    if (allocate == nullptr)
        return nullptr;
    return static_cast<char*>(allocate(static_cast<DWORD>(size)));
}

} // namespace tw
