// A skin with nothing to draw the time with falls back to a plain text
// clock above all windows. In memory only: nothing is written back.
#pragma once

#include "config/clock_config.h"
#include "config/skin_set.h"

namespace tw {

// No main picture, and either no digit 0 for a picture face or a theme
// background asked of a text face.
bool NeedsFallbackLook(const ClockConfig& config, const SkinSet& skins);

void ApplyFallbackLook(ClockConfig& config);

} // namespace tw
