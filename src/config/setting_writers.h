// Single-key writes: each opens the configuration for writing, selects the
// section, sets one value and closes, so the key is durable on return.
// Nothing is cached or batched. Each answers whether the store took it.
#pragma once

#include <cstdint>

#include "config/config_port.h"

namespace tw {

// Written with the hex writer as 1 or 0, the form the bool reader reads.
bool WriteBoolSetting(ConfigPort& config, const char* section, const char* key, bool value);
bool WriteTextSetting(ConfigPort& config, const char* section, const char* key, const char* value);
bool WriteIntSetting(ConfigPort& config, const char* section, const char* key, std::int32_t value);

} // namespace tw
