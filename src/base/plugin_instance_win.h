// The module the plugin's code and resources belong to.
#pragma once

#include <windows.h>

namespace tw {

// The module this code is linked into: the DLL, or a test program linking the adapters.
HINSTANCE PluginInstance();

} // namespace tw
