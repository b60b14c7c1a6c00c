#include "render/clock_output.h"

namespace tw {

bool FaceHasOwnAlpha(const PluginState&) {
    return false;
}

} // namespace tw
