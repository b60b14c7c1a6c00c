// The three entry points the host calls. Nothing may escape them: no
// exception crosses the module boundary.
#include <windows.h>

#include "TorvaneSDK.h"
#include "config/plugin_info_win.h"
#include "hub/plugin_global_win.h"
#include "hub/plugin_lifecycle_win.h"

extern "C" __declspec(dllexport) void __stdcall InitGlobalModule(tw::HostInfo* hostInfo) noexcept {
    try {
        tw::ResetPlugin();
        tw::StartPlugin(tw::Plugin(), hostInfo);
    } catch (...) {
    }
}

extern "C" __declspec(dllexport) void __stdcall DoneModule() noexcept {
    try {
        // A stop without a start has nothing to undo.
        if (tw::PluginExists())
            tw::StopPlugin(tw::Plugin());
        tw::EndPlugin();
    } catch (...) {
    }
}

// Valid whether or not the plugin runs.
extern "C" __declspec(dllexport) tw::PluginInfo* __stdcall GetPluginInfo() noexcept {
    return tw::PluginInfoForHost();
}
