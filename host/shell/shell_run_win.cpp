// The message loop and a whole run as Torvane.exe does it.
#include "shell_internal.h"

#include <algorithm>

namespace shell {

namespace {

// Lets pending paints and the compositor reach the screen before a
// screenshot.
void Settle(DWORD ms) {
    const DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < ms) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        GdiFlush();
        Sleep(10);
    }
}

std::vector<std::string> PluginsInFolder(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(JoinPath(folder, "*.dll").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            names.emplace_back(found.cFileName);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return lstrcmpiA(a.c_str(), b.c_str()) < 0;
    });
    return names;
}

} // namespace

int RunMessageLoop(Shell* shell, int seconds) {
    if (shell == nullptr) {
        return 1;
    }
    Shell& s = *shell;
    s.stopRequested = false;
    s.exitCode = 0;
    if (seconds > 0) {
        SetTimer(s.host, kRunTimer, static_cast<UINT>(seconds) * 1000u, nullptr);
        hostlog::Line("shell loop for %d s", seconds);
    } else {
        hostlog::Line("shell loop until the host window closes");
    }
    MSG msg;
    while (!s.stopRequested) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            s.exitCode = static_cast<int>(msg.wParam);
            hostlog::Line("shell loop ended by WM_QUIT code=%d", s.exitCode);
            break;
        }
        if (got == -1) {
            s.exitCode = 1;
            break;
        }
        if (s.settingsWindow != nullptr && IsDialogMessageA(s.settingsWindow, &msg)) {
            continue; // Tab, Enter and Esc in the settings window
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    KillTimer(s.host, kRunTimer);
    hostlog::Line("shell loop end code=%d", s.exitCode);
    return s.exitCode;
}

int RunShell(const ShellOptions& options) {
    Shell* s = CreateShell(options);
    if (s == nullptr) {
        return 1;
    }
    const std::vector<std::string> names =
        s->options.plugins.empty() ? PluginsInFolder(s->options.pluginsDir) : s->options.plugins;
    if (names.empty()) {
        hostlog::Line("shell found no plugin in %s",
                      hostlog::Quote(s->options.pluginsDir.c_str()).c_str());
    }
    for (const std::string& name : names) {
        if (LoadPlugin(s, name)) {
            CallGetPluginInfo(*s->plugins.back());
        }
    }
    if (s->options.openSettings) {
        HWND window = nullptr;
        for (const auto& plugin : s->plugins) {
            if (window == nullptr && plugin->settingsRows > 0) {
                window = OpenSettingsWindow(*s, *plugin, s->options.settingsPage);
            }
        }
        if (window == nullptr) {
            hostlog::Line("shell --settings: no plugin has a settings table");
        }
    }
    const int code = RunMessageLoop(s, s->options.seconds);
    if (!s->options.screenshot.empty()) {
        Settle(300);
        std::string error;
        if (SaveScreenshot(s->options.screenshot, &error)) {
            hostlog::Line("shell screenshot %s %dx%d written",
                          hostlog::Quote(s->options.screenshot.c_str()).c_str(), s->screenWidth,
                          s->screenHeight);
        } else {
            hostlog::Line("shell screenshot %s failed: %s",
                          hostlog::Quote(s->options.screenshot.c_str()).c_str(), error.c_str());
        }
    }
    DestroyShell(s);
    return code;
}

} // namespace shell
