#include "render/clock_output.h"

namespace tw {

bool FaceHasOwnAlpha(const PluginState& state) {
    return state.skins.main.kind == kPictureAlpha;
}

} // namespace tw
