// Files in the plugins folder, found from the host's module.
#pragma once

#include <string>
#include <string_view>

#include "TorvaneSDK.h"

namespace tw {

// A file in the plugins folder beside the host's module; "" when the path
// would be longer than 260 characters (no file has that name).
std::string PluginFilePath(const HostInfo& host, std::string_view name);

} // namespace tw
