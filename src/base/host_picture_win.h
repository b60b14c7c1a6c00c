// Giving a host picture back.
#pragma once

#include "TorvaneSDK.h"

namespace tw {

// Releases one host picture: its colour bitmap unless it is a stretch copy,
// then the host's part (a failure the host raises is swallowed); the kind is
// cleared in every case.
void ReleasePicture(HostPicture& picture);

} // namespace tw
