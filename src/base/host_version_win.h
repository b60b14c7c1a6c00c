// The version of the program the plugin runs in.
#pragma once

#include <cstdint>

namespace tw {

// The file version of the process's executable as one number (0: none).
std::int32_t HostVersionNumber();

} // namespace tw
