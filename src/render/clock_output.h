// The face's part in the start's output-path decision.
#pragma once

#include "frame/plugin_state.h"

namespace tw {

// The "Main Skin" picture carries its own alpha (kind 8).
bool FaceHasOwnAlpha(const PluginState& state);

} // namespace tw
