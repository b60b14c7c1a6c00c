// The shell's own state and the pieces its files share. Not for plugins or
// tests: they use shell.h.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host_types.h"
#include "shell.h"
#include "shell_layout.h"
#include "starter/host_log.h"

namespace shell {

// Texts that come with host messages are read up to this size.
constexpr size_t kHostTextLimit = 263;

// The shell's own messages and timers.
constexpr UINT kMsgTrayChanged = WM_APP + 1; // to the taskbar: the tray list changed
constexpr UINT kMsgRestack = WM_APP + 2;     // to the desktop: back to the bottom
constexpr UINT_PTR kRunTimer = 1;            // host window: the end of a timed run
constexpr UINT_PTR kFullscreenTimer = 2;     // host window: the full-screen watch
constexpr UINT_PTR kNoticeTimer = 1;         // notice window: time to go
constexpr DWORD kNoticeMs = 8000;
constexpr DWORD kAutoAnswerMs = 2000; // message boxes nobody answers in a timed run
constexpr size_t kMaxTrayIcons = 64;
constexpr UINT kMenuExit = 1;
constexpr UINT kMenuSettings = 100; // + the plugin's index

extern const char kHostClass[];
extern const char kDesktopClass[];
extern const char kTaskbarClass[];
extern const char kNoticeClass[];

using InitFunction = void(__stdcall*)(tw::HostInfo*);
using DoneFunction = void(__stdcall*)();
using InfoFunction = tw::PluginInfo*(__stdcall*)();

// An import slot of a plugin that the shell pointed at its own function.
struct PatchedImport {
    void** slot = nullptr;
    void* original = nullptr;
};

struct LoadedPlugin {
    std::string path;
    std::string identifier;    // the DLL's name without ".dll"
    std::string section;       // from GetPluginInfo, once known
    std::string name;          // from GetPluginInfo, once known
    unsigned settingsRows = 0; // rows of its settings table, once known
    HMODULE module = nullptr;
    InitFunction init = nullptr;
    DoneFunction done = nullptr;
    InfoFunction info = nullptr;
    tw::HostPluginRecord record = {};
    tw::HostInfo hostInfo = {};
    std::vector<PatchedImport> patches;
};

// A window registered for the app bar notifications.
struct AppBar {
    HWND window = nullptr;
    UINT message = 0;
};

struct TrayIcon {
    HWND window = nullptr;
    UINT id = 0;
    UINT flags = 0;
    UINT callback = 0;
    HICON icon = nullptr; // the shell's own copy
    char tip[64] = {};
};

struct DockItem {
    HWND window = nullptr;
    bool atFarEnd = false;
    int priority = 0;
    unsigned serial = 0;
    int width = 0, height = 0;
};

struct Shell {
    ShellOptions options;
    HINSTANCE instance = nullptr;
    DWORD uiThread = 0;
    HRESULT com = E_FAIL; // COM on the UI thread, for the shell's life
    bool logOpened = false;
    int screenWidth = 0, screenHeight = 0;

    HWND host = nullptr, desktop = nullptr, taskbar = nullptr, tip = nullptr, notice = nullptr;
    HFONT noticeFont = nullptr;

    // What HostInfo points at.
    host::ConfigSource config = {};
    host::Backdrop backdrop = {};
    tw::HostPicture wallpaper = {};
    std::string wallpaperPath;
    HDC stretchContext = nullptr;
    tw::HostOsVersion osVersion = {};
    std::int32_t taskbarTipGuard = 0;
    tw::HostSettingsRecord settings = {};
    tw::HostInfo hostInfo = {}; // the template each plugin's copy starts from

    std::vector<std::unique_ptr<LoadedPlugin>> plugins;

    // The tray is also changed from plugin threads (an alarm's icon).
    std::mutex trayLock;
    std::vector<TrayIcon> tray;
    int trayTools = 0; // tooltip tools of the taskbar, ids 1..trayTools

    std::vector<AppBar> appBars;
    bool fullscreenShown = false; // what the app bars were last told

    std::vector<DockItem> dock;
    unsigned dockSerial = 0;
    BarAreas areas;

    // The settings window, at most one, and the plugin it is for.
    HWND settingsWindow = nullptr;
    LoadedPlugin* settingsPlugin = nullptr;

    ShellCounters counters;
    int modalDepth = 0;
    bool stopRequested = false;
    int exitCode = 0;
};

// The one shell of this process: the tray callbacks and the message box
// wrappers have no other way to find it.
Shell* ActiveShell();

// Windows (shell_windows_win.cpp, shell_taskbar_win.cpp, shell_notice_win.cpp).
bool RegisterShellClasses(HINSTANCE instance);
void UnregisterShellClasses(HINSTANCE instance);
LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DesktopWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK TaskbarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK NoticeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StoreShellPointer(HWND window, LPARAM createStruct);
Shell* ShellOf(HWND window);
void ShowShellMenu(Shell& shell, HWND owner);
void ShowNotice(Shell& shell, const std::string& text);
// The shell's own date and time dialog (modal), logged like a message box.
void AskDateTime(Shell& shell, HWND owner);
void RequestStop(Shell& shell, int exitCode);

// The desktop's picture (shell_desktop_win.cpp).
void LoadWallpaper(Shell& shell);
bool ComposeBackdrop(Shell& shell);
void ReleaseBackdrop(Shell& shell);
void ReleaseWallpaper(Shell& shell);

// The taskbar's parts (shell_taskbar_win.cpp).
void LayoutTaskbar(Shell& shell);
void PlaceTaskbar(Shell& shell);
LRESULT OnDockItem(Shell& shell, const tw::DockRequest* request);
void ForgetDockedWindow(Shell& shell, HWND window);

// The tray (shell_tray_win.cpp).
std::int32_t __stdcall TrayAddCallback(tw::TrayIconRecord* record) noexcept;
std::int32_t __stdcall TrayDeleteCallback(tw::TrayIconRecord* record) noexcept;
void SyncTray(Shell& shell);
void PaintTray(Shell& shell, HDC dc);
bool ForwardTrayMouse(Shell& shell, UINT message, int x, int y);
void RemoveDeadTrayIcons(Shell& shell);
void ClearTray(Shell& shell);

// Host messages (shell_host_messages_win.cpp).
LRESULT OnHostMessage(Shell& shell, UINT message, WPARAM wParam, LPARAM lParam);
bool FullscreenInFront(const Shell& shell);

// Plugins (shell_plugin_win.cpp) and their message boxes (shell_msgbox_win.cpp).
// A plugin's import pointed at one of the shell's functions, undone by
// RestoreImports when the plugin goes.
struct ImportReplacement {
    const char* dll;
    const char* name;
    void* function;
};
void PatchImport(LoadedPlugin& plugin, const ImportReplacement& replacement);
void PatchMessageBoxes(LoadedPlugin& plugin);
// App bars (shell_appbar_win.cpp): the plugin's registrations, and the
// full-screen notification sent when the foreground changes.
void PatchAppBars(LoadedPlugin& plugin);
void CheckFullscreen(Shell& shell);
void RestoreImports(LoadedPlugin& plugin);
int ShowLoggedMessageBox(HWND owner, const char* text, const char* caption, UINT style,
                         WORD language, const char* source);
const tw::PluginInfo* CallGetPluginInfo(LoadedPlugin& plugin);
// DoneModule, then InitGlobalModule again, the module staying loaded: new
// settings take effect.
void RestartPlugin(Shell& shell, LoadedPlugin& plugin);
LoadedPlugin* PluginByIdentifier(Shell& shell, const std::string& identifier);

// The settings window (settings_window/): drawn from the plugin's table.
// Null when the plugin has no table; page 0 is the first.
HWND OpenSettingsWindow(Shell& shell, LoadedPlugin& plugin, int page);
void CloseSettingsWindow(Shell& shell);

// Small helpers (shell_settings_win.cpp).
std::string FullPath(const std::string& path);
std::string JoinPath(const std::string& folder, const std::string& name);
std::string WithBackslash(std::string folder);
std::string HandleText(const void* handle);

} // namespace shell
