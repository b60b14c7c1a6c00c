// Loading, starting, stopping and unloading plugins, each with its own
// plugin record and HostInfo.
#include "shell_internal.h"

#include <cstring>

namespace shell {

namespace {

// The identifier is the file name without folder and last extension: "C:\Plugins\Clock.dll" gives
// "Clock", "a.b.dll" gives "a.b". A name whose only dot comes first, such as ".dll", is kept whole
// so that the identifier does not end up empty.
std::string IdentifierOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// A bare name is looked up in the plugins folder. One with a slash, backslash or colon counts as a
// path of its own, and FullPath then resolves a relative one against the current directory.
std::string PluginPath(const Shell& s, const std::string& dll) {
    const bool hasFolder = dll.find_first_of("\\/:") != std::string::npos;
    return FullPath(hasFolder ? dll : JoinPath(s.options.pluginsDir, dll));
}

std::string ErrorText(DWORD error) {
    char text[256] = {};
    // No arguments are passed for placeholders in system messages, so inserts have to be ignored.
    // If no message is found the buffer stays empty and only the number is reported.
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                   text, sizeof text, nullptr);
    std::string message = text;
    // System messages end in a line break, which would split the log line.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
        message.pop_back();
    }
    return "error " + std::to_string(error) + (message.empty() ? "" : " (" + message + ")");
}

// Gives null when the module has no such export, so callers must test the result. The step through
// void* avoids compiler warnings about casting between unrelated function types.
template <typename Function>
Function Entry(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Windows whose class the plugin registered and that it left behind: once
// its code is unmapped, the next message to one of them would crash.
struct Leftovers {
    HMODULE module;
    std::vector<HWND> windows;
};

// Goes by the module that registered the window's class, so a plugin's window of a system class is
// not collected. It only gathers handles and returns TRUE to go on; destroying windows here would
// disturb the enumeration under way.
BOOL CALLBACK CollectLeftover(HWND window, LPARAM data) {
    auto* found = reinterpret_cast<Leftovers*>(data);
    const auto owner = reinterpret_cast<HMODULE>(GetClassLongPtrA(window, GCLP_HMODULE));
    if (owner == found->module) {
        found->windows.push_back(window);
    }
    return TRUE;
}

// Has to run after DoneModule, which gets the first chance to clean up, and before FreeLibrary,
// while the window procedures are still mapped: DestroyWindow sends them messages.
void DestroyLeftoverWindows(Shell& s, const LoadedPlugin& plugin) {
    Leftovers found = {plugin.module, {}};
    // This finds only top-level windows of the shell's thread. Windows the plugin placed inside
    // the desktop or the taskbar, at any depth, need the two child enumerations below.
    EnumThreadWindows(s.uiThread, CollectLeftover, reinterpret_cast<LPARAM>(&found));
    EnumChildWindows(s.desktop, CollectLeftover, reinterpret_cast<LPARAM>(&found));
    EnumChildWindows(s.taskbar, CollectLeftover, reinterpret_cast<LPARAM>(&found));
    std::vector<std::string> classes;
    for (HWND window : found.windows) {
        if (!IsWindow(window)) {
            continue; // went with a parent destroyed before it
        }
        char className[256] = {};
        // The class name must be read while the window still exists; it is needed again below for
        // unregistering.
        GetClassNameA(window, className, sizeof className);
        hostlog::Line("plugin %s left window %s of class %s: destroyed before the unload",
                      plugin.identifier.c_str(), HandleText(window).c_str(),
                      hostlog::Quote(className).c_str());
        DestroyWindow(window);
        classes.emplace_back(className);
    }
    // Their classes would point at unmapped code, and a later load of the
    // plugin could not register them again.
    for (const std::string& name : classes) {
        if (UnregisterClassA(name.c_str(), plugin.module)) {
            hostlog::Line("plugin %s left class %s registered: unregistered",
                          plugin.identifier.c_str(), hostlog::Quote(name.c_str()).c_str());
        }
    }
}

} // namespace

// The comparison ignores case, and the first loaded plugin wins if two share an identifier. The
// pointer is borrowed: it holds until that plugin leaves the list, and null means no match.
LoadedPlugin* PluginByIdentifier(Shell& s, const std::string& identifier) {
    for (const auto& plugin : s.plugins) {
        if (lstrcmpiA(plugin->identifier.c_str(), identifier.c_str()) == 0) {
            return plugin.get();
        }
    }
    return nullptr;
}

// Runs DoneModule and InitGlobalModule again without unloading the DLL, so the module, its patched
// imports and the address of its HostInfo stay the same.
void RestartPlugin(Shell& s, LoadedPlugin& p) {
    hostlog::Line("plugin %s restart: call DoneModule", p.identifier.c_str());
    DWORD started = GetTickCount();
    p.done();
    hostlog::Line("plugin %s return DoneModule after %lu ms", p.identifier.c_str(),
                  GetTickCount() - started);
    DestroyLeftoverWindows(s, p);
    RemoveDeadTrayIcons(s);
    LayoutTaskbar(s);
    // The old window is gone by now, so the handle is cleared before the plugin starts again and
    // the log below shows only what the new start has set.
    p.record.window = nullptr;
    hostlog::Line("plugin %s call InitGlobalModule hostInfo=%s", p.identifier.c_str(),
                  HandleText(&p.hostInfo).c_str());
    started = GetTickCount();
    p.init(&p.hostInfo);
    hostlog::Line("plugin %s return InitGlobalModule after %lu ms; record window=%s flags=0x%x",
                  p.identifier.c_str(), GetTickCount() - started,
                  HandleText(p.record.window).c_str(), p.record.flags);
}

// Copies what the shell needs into the plugin's record; settingsRows is what RunShell later uses
// to choose a plugin for the settings window. The returned structure belongs to the plugin and
// must not be used after its unload.
const tw::PluginInfo* CallGetPluginInfo(LoadedPlugin& plugin) {
    if (plugin.info == nullptr) {
        hostlog::Line("plugin %s has no GetPluginInfo", plugin.identifier.c_str());
        return nullptr;
    }
    hostlog::Line("plugin %s call GetPluginInfo", plugin.identifier.c_str());
    const tw::PluginInfo* info = plugin.info();
    if (info == nullptr) {
        hostlog::Line("plugin %s return GetPluginInfo -> null", plugin.identifier.c_str());
        return nullptr;
    }
    if (info->section != nullptr) {
        // The length is capped, so a text without a terminator is not read past kHostTextLimit. A
        // null text leaves the stored one as it was.
        plugin.section.assign(info->section, strnlen(info->section, kHostTextLimit));
    }
    if (info->name != nullptr) {
        plugin.name.assign(info->name, strnlen(info->name, kHostTextLimit));
    }
    // A row count without a table counts as no rows.
    plugin.settingsRows = info->rows != nullptr ? info->rowCount : 0;
    hostlog::Line("plugin %s return GetPluginInfo -> size=%u name=%s section=%s rows=%u",
                  plugin.identifier.c_str(), info->size, hostlog::Quote(info->name, 261).c_str(),
                  hostlog::Quote(info->section, 261).c_str(), info->rowCount);
    return info;
}

// True means that InitGlobalModule was called, not that the plugin reported success. Each refusal
// after LoadLibraryA gives the module back with FreeLibrary.
bool LoadPlugin(Shell* shell, const std::string& dll) {
    if (shell == nullptr) {
        return false;
    }
    Shell& s = *shell;
    const std::string path = PluginPath(s, dll);
    // Windows belong to the thread that creates them, and DestroyLeftoverWindows searches and
    // destroys only on the shell's thread, so a plugin must start there.
    if (GetCurrentThreadId() != s.uiThread) {
        hostlog::Line("plugin load %s refused: not on the shell's thread",
                      hostlog::Quote(path.c_str()).c_str());
        return false;
    }
    auto plugin = std::make_unique<LoadedPlugin>();
    plugin->path = path;
    plugin->identifier = IdentifierOf(path);
    hostlog::Line("plugin load %s id=%s", hostlog::Quote(path.c_str()).c_str(),
                  hostlog::Quote(plugin->identifier.c_str()).c_str());
    HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr) {
        hostlog::Line("plugin load failed: %s", ErrorText(GetLastError()).c_str());
        return false;
    }
    // Windows returns the same handle for a DLL that is already loaded and raises its reference
    // count. FreeLibrary takes back that extra reference and the running plugin stays loaded.
    for (const auto& other : s.plugins) {
        if (other->module == module) {
            hostlog::Line("plugin load refused: %s is already loaded", other->identifier.c_str());
            FreeLibrary(module);
            return false;
        }
    }
    plugin->module = module;
    plugin->init = Entry<InitFunction>(module, "InitGlobalModule");
    plugin->done = Entry<DoneFunction>(module, "DoneModule");
    plugin->info = Entry<InfoFunction>(module, "GetPluginInfo");
    // Both entry points are called without a further test later on. GetPluginInfo may be absent;
    // CallGetPluginInfo checks for that.
    if (plugin->init == nullptr || plugin->done == nullptr) {
        hostlog::Line("plugin load refused: %s exports no InitGlobalModule and DoneModule",
                      hostlog::Quote(path.c_str()).c_str());
        FreeLibrary(module);
        return false;
    }
    // The imports are patched before the first call into the plugin, so that InitGlobalModule
    // already runs with them.
    PatchMessageBoxes(*plugin);
    PatchAppBars(*plugin);
    plugin->record.identifier = plugin->identifier.c_str();
    plugin->hostInfo = s.hostInfo;
    // The HostInfo copy points into the same heap object. Moving the unique_ptr into the list does
    // not move that object, so the address stays good.
    plugin->hostInfo.pluginEntry = &plugin->record;
    // The reference is taken before the move, which leaves the local pointer empty. The plugin
    // joins the list before it starts, so code running during InitGlobalModule can already find it
    // there.
    LoadedPlugin& p = *plugin;
    s.plugins.push_back(std::move(plugin));
    hostlog::Line("plugin %s call InitGlobalModule hostInfo=%s", p.identifier.c_str(),
                  HandleText(&p.hostInfo).c_str());
    const DWORD started = GetTickCount();
    p.init(&p.hostInfo);
    hostlog::Line("plugin %s return InitGlobalModule after %lu ms; record window=%s flags=0x%x",
                  p.identifier.c_str(), GetTickCount() - started,
                  HandleText(p.record.window).c_str(), p.record.flags);
    return true;
}

const tw::PluginInfo* QueryPluginInfo(Shell* shell) {
    if (shell == nullptr || shell->plugins.empty()) {
        return nullptr;
    }
    return CallGetPluginInfo(*shell->plugins.back());
}

// Takes the plugin loaded last, so repeated calls unload in reverse order of loading. With no
// plugin it does nothing.
void UnloadPlugin(Shell* shell) {
    if (shell == nullptr || shell->plugins.empty()) {
        return;
    }
    Shell& s = *shell;
    LoadedPlugin& p = *s.plugins.back();
    // The settings window works on this plugin's data, so it has to close while the plugin is
    // still running.
    if (s.settingsPlugin == &p) {
        CloseSettingsWindow(s);
    }
    hostlog::Line("plugin %s call DoneModule", p.identifier.c_str());
    const DWORD started = GetTickCount();
    p.done();
    hostlog::Line("plugin %s return DoneModule after %lu ms", p.identifier.c_str(),
                  GetTickCount() - started);
    DestroyLeftoverWindows(s, p);
    // The import table lies inside the module and can be restored only while the module is mapped.
    RestoreImports(p);
    FreeLibrary(p.module);
    hostlog::Line("plugin %s unloaded", p.identifier.c_str());
    // This destroys the record behind p, so p must not be used from here on.
    s.plugins.pop_back();
    RemoveDeadTrayIcons(s);
    LayoutTaskbar(s);
}

} // namespace shell
