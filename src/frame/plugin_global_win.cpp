#include "frame/plugin_global_win.h"

#include <memory>

// The linker's symbol at the start of this module's image.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace tw {

namespace {

// The DLL's only global. Constant-initialised, so loading the DLL runs no
// constructor of ours.
constinit PluginState plugin;

} // namespace

PluginState& Plugin() {
    return plugin;
}

HINSTANCE PluginInstance() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

void ResetPlugin() {
    std::destroy_at(&plugin);
    std::construct_at(&plugin);
}

} // namespace tw
