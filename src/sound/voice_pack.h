// Choosing and loading the voice pack of "Voice Language".
#pragma once

#include "config/clock_config.h"

namespace tw {

// Loads the pack of the current "Voice Language"; a language without its
// file falls back to 36 in memory. Until voice packs are read, nothing is
// loaded and the clock stays silent.
void LoadVoicePack(ClockConfig& config);

} // namespace tw
