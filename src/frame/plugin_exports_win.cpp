// The three entry points the host calls. Nothing may escape them: no
// exception crosses the module boundary.
#include <windows.h>

#include "TorvaneSDK.h"

namespace {

const char kPluginName[] = "Tickwell";
const char kDescription[] = "Tickwell: часы, календарь, будильники и говорящее время.";

tw::PluginInfo pluginInfo = {sizeof(tw::PluginInfo), kPluginName, kDescription, kPluginName, 0,
                             nullptr};

} // namespace

extern "C" __declspec(dllexport) void __stdcall InitGlobalModule(tw::HostInfo* hostInfo) noexcept {
    (void)hostInfo;
}

extern "C" __declspec(dllexport) void __stdcall DoneModule() noexcept {}

extern "C" __declspec(dllexport) tw::PluginInfo* __stdcall GetPluginInfo() noexcept {
    return &pluginInfo;
}
