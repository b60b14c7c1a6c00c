/*
 * Judges alpha by the main picture's kind alone, reading no pixels.
 */
#include "render/clock_output.h"

namespace tw {

bool FaceHasOwnAlpha(const SkinSet& skins) {
    return skins.main.kind == kPictureAlpha;
}

} // namespace tw
