#include "hub/plugin_global_win.h"

#include <memory>

namespace tw {

namespace {

// The DLL's only global: room for the state, built by each start and taken
// down at the end of its stop. Loading the DLL runs no constructor of ours
// (the alarm book's locks cannot be built at compile time on every
// platform), and nothing of a run outlives its stop.
alignas(PluginState) unsigned char storage[sizeof(PluginState)];
PluginState* plugin = nullptr;

} // namespace

PluginState& Plugin() {
    return *plugin;
}

bool PluginExists() {
    return plugin != nullptr;
}

void ResetPlugin() {
    EndPlugin();
    plugin = std::construct_at(reinterpret_cast<PluginState*>(storage));
}

void EndPlugin() {
    if (plugin != nullptr)
        std::destroy_at(plugin);
    plugin = nullptr;
}

} // namespace tw
