// The face's part in the start's output-path decision.
#pragma once

#include "config/skin_set.h"

namespace tw {

// The kKeyMainSkin picture carries its own alpha (kind 8).
bool FaceHasOwnAlpha(const SkinSet& skins);

} // namespace tw
