// The stand-in Torvane shell as a library: tests run it in-process, and
// Torvane.exe is a small program around it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "TorvaneSDK.h"

namespace shell {

struct ShellOptions {
    std::string configPath; // the configuration file; default: Torvane.cfg beside the program
    std::string pluginsDir; // default: Plugins\ beside the program
    std::string wallpaper;  // a picture file; empty: the colour alone
    COLORREF wallpaperColour = RGB(0x2E, 0x4A, 0x6B);
    int taskbarEdge = 3;                 // 0 left, 1 top, 2 right, 3 bottom
    int taskbarThickness = 30;           // pixels
    int seconds = 0;                     // run time of RunShell; 0: until the host window closes
    std::string screenshot;              // BMP/PNG written just before the stop of a timed run
    std::string logPath;                 // host log; empty: none
    std::string costsPath;               // the message loop's dispatch times; empty: none
    std::vector<std::string> plugins;    // DLL file names in pluginsDir; empty: every *.dll there
    bool wallpaperStretch = true;        // false: the picture is centred
    std::string watchedText = "Default"; // the theme name plugins watch
    tw::HostFont defaultFont = {"Tahoma", 8, 400, 0, 1, nullptr, 0};
    bool openSettings = false; // RunShell opens the first plugin's settings window
    int settingsPage = 0;      // on this page (0 first)
};

// What the host saw, for tests and the log.
struct ShellCounters {
    int modalBegin = 0;
    int modalEnd = 0;
    int fullscreenQueries = 0;
    int dockRequests = 0;
    tw::DockRequest lastDock = {};
    int settingsRequests = 0;
    std::string lastSettingsText;
    int dateTimeRequests = 0;
    int trayIcons = 0; // shown now
    int messageBoxes = 0;
};

struct Shell; // owns the windows, HostInfo and the records

// Creates the host's windows and records; null on failure.
Shell* CreateShell(const ShellOptions& options);
void DestroyShell(Shell* shell);

// Loads one plugin DLL (a path, or a name in the plugins folder), calls
// InitGlobalModule. Returns false when it could not be loaded.
bool LoadPlugin(Shell* shell, const std::string& dll);
// Calls GetPluginInfo of the loaded plugin (null when none).
const tw::PluginInfo* QueryPluginInfo(Shell* shell);
// Calls DoneModule and unloads the plugin.
void UnloadPlugin(Shell* shell);

// Runs the message loop on the calling thread for `seconds` (0: until the
// host window is closed); returns the exit code.
int RunMessageLoop(Shell* shell, int seconds);

// Everything about one run, as Torvane.exe does it: create, load every
// plugin, loop, screenshot, unload, destroy.
int RunShell(const ShellOptions& options);

tw::HostInfo* GetHostInfo(Shell* shell);
tw::HostPluginRecord* GetPluginRecord(Shell* shell);
tw::HostSettingsRecord* GetHostSettings(Shell* shell);
const ShellCounters& GetCounters(Shell* shell);
HWND HostWindow(Shell* shell);
HWND DesktopWindow(Shell* shell);
HWND TaskbarWindow(Shell* shell);
// Screen rectangles of the taskbar's dock and tray areas.
RECT DockArea(Shell* shell);
RECT TrayArea(Shell* shell);

// ---- Added for Torvane.exe and the tests ----

// Reads the section "Torvane" of options.configPath (default: Torvane.cfg
// beside the program) into options; missing keys leave their fields. Paths
// in the file are relative to its folder. False when the file is absent.
bool ReadShellSettings(ShellOptions& options);

// Torvane.exe's command line (without the program name): the configuration
// file's section first, then the options over it.
struct CommandLine {
    ShellOptions options;
    bool help = false;
    std::string error; // non-empty: the command line is wrong
};
CommandLine ParseShellArguments(const std::vector<std::string>& args);
std::string ShellUsage();

// The folder of the program, with a trailing backslash.
std::string ProgramFolder();

// Writes the whole screen to a BMP or PNG file (by its extension).
bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

HWND TipWindow(Shell* shell);
int PluginCount(Shell* shell);
// The plugin record and HostInfo of the plugin loaded index-th (0 first).
tw::HostPluginRecord* GetPluginRecordAt(Shell* shell, int index);
// Changes the watched text, as a theme change would.
void SetWatchedText(Shell* shell, const std::string& text);

// Screen rectangle of a tray icon (its cell in the tray area).
bool TrayIconRect(Shell* shell, HWND window, UINT id, RECT* screen);
// Posts a mouse message to the taskbar at the middle of that icon, as the
// mouse would: the shell forwards it to the icon's window.
bool PostTrayMouse(Shell* shell, HWND window, UINT id, UINT mouseMessage);

// The settings window of the plugin loaded last, opened on `page` (0 first);
// null when the plugin has no settings table.
HWND OpenPluginSettings(Shell* shell, int page = 0);
HWND SettingsWindow(Shell* shell); // null when none is open
// Control ids of the settings window: the control of a table row (part 1;
// more parts follow: the up-down, the browse button, the other numbers of
// an area), its caption (part 0), the page list and the Apply button.
int SettingsControlId(int row, int part);
constexpr int kSettingsPageListId = 100;
constexpr int kSettingsApplyId = 101;

} // namespace shell
