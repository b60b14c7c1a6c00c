/*
 * Gives a picture back in two steps, the bitmap first and then FreePicture under the fault guard,
 * so clearing the kind is reached even after a fault.
 */
#include "base/host_picture_win.h"

#include <windows.h>

#include "base/fault_guard_win.h"
#include "st_api.h"

namespace tw {

void ReleasePicture(HostPicture& picture) {
    if (picture.stretchCopy == 0 && picture.bitmap != nullptr)
        DeleteObject(static_cast<HGDIOBJ>(picture.bitmap));
    CallSwallowingFaults([](void* p) { FreePicture(static_cast<HostPicture*>(p)); }, &picture);
    picture.kind = 0;
}

} // namespace tw
