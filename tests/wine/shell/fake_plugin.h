// A plugin for the shell's own tests: the three entry points, a window
// docked in the taskbar, a tray icon and the host messages a real plugin
// sends at its start. A test loads the DLL first to set its switches, then
// lets the shell load it (the same module), and reads what it saw.
#pragma once

#include <windows.h>

#include "TorvaneSDK.h"

struct FakePluginState {
    // Switches, set before the start (defaults: all on).
    bool dock = true;
    int dockEnd = 1;
    int dockPriority = 50;
    int dockWidth = 60;
    bool trayIcon = true;
    bool leaveWindow = false; // DoneModule forgets to destroy its window

    // What happened.
    int initCalls = 0, doneCalls = 0, infoCalls = 0;
    tw::HostInfo hostInfo = {}; // the copy made at the start
    HWND window = nullptr;
    RECT placed = {};        // the window in the taskbar when the dock call returned
    LRESULT fullscreen = -1; // the answer to the full-screen query
    std::int32_t trayAccepted = 0;
    int trayMessages = 0; // mouse moves are not counted
    WPARAM lastTrayWParam = 0;
    LPARAM lastTrayLParam = 0;
};

constexpr COLORREF kFakeWindowColour = RGB(0xE0, 0x40, 0x20);
constexpr COLORREF kFakeIconColour = RGB(0x00, 0xFF, 0x00);
constexpr UINT kFakeTrayMessage = WM_USER + 6;
constexpr UINT kFakeTrayId = 1;
constexpr char kFakeTip[] = "Тестовый плагин";

using FakeStateFunction = FakePluginState*(__stdcall*)();
// Shows a message box from the plugin's own code.
using FakeMessageBoxFunction = int(__stdcall*)(const char* text, const char* caption, UINT style);
