// The smart skin search stores the names it settles on.
#pragma once

#include "config/config_port.h"

namespace tw {

// Writes `key` := `newName` into the plugin's section when the two names
// differ (exact, case-sensitive); nothing otherwise.
void WriteSkinName(ConfigPort& config, const char* newName, const char* key, const char* oldName);

} // namespace tw
