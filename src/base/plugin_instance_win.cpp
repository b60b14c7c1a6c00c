#include "base/plugin_instance_win.h"

// The linker's symbol at the start of this module's image.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace tw {

HINSTANCE PluginInstance() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

} // namespace tw
