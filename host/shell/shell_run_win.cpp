// The message loop and a whole run as Torvane.exe does it.
#include "shell_internal.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

namespace shell {

namespace {

// Lets pending paints and the compositor reach the screen before a
// screenshot.
void Settle(DWORD ms) {
    const DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < ms) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // PeekMessageA has removed the quit message, so it is posted again with its code for
            // whichever loop runs next, and the wait ends early.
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

// Returns bare file names, to which PluginPath adds the folder again. A missing folder or one
// without DLLs gives an empty list.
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
    // The file system decides the order of a search, so the names are sorted to make the load
    // order the same on each run. That order also decides which plugin is first in line for the
    // settings window.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return lstrcmpiA(a.c_str(), b.c_str()) < 0;
    });
    return names;
}

// A null window counts as the host's, which covers messages posted to the thread itself. Only
// these windows are compared, not their children.
bool IsShellWindow(const Shell& s, HWND window) {
    return window == nullptr || window == s.host || window == s.desktop || window == s.taskbar ||
           window == s.tip || window == s.notice || window == s.settingsWindow;
}

// Where the loop's time goes, for the idle benchmark: each dispatch timed
// by its message (a timer's by its id, and whether it carries a callback),
// kept apart for the host's own windows. The wall time inside
// DispatchMessage is the handler's; what the thread spends outside it is
// the system's delivery. The longest dispatch of each kind is kept too, so
// a one-off (the first tick's calendar) can be told from the steady cost.
class DispatchLedger {
public:
    explicit DispatchLedger(bool on) : on_(on) {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        frequency_ = static_cast<double>(f.QuadPart);
    }
    // Gives 0 while the ledger is off, so an ordinary run does not pay for reading the counter
    // twice per message.
    LONGLONG Now() const {
        LARGE_INTEGER t = {};
        if (on_)
            QueryPerformanceCounter(&t);
        return t.QuadPart;
    }
    void Add(const MSG& msg, bool hostWindow, LONGLONG start, LONGLONG end) {
        if (!on_)
            return;
        const bool timer = msg.message == WM_TIMER;
        // Only timers are split by id and callback; for a WM_TIMER, lParam holds the callback's
        // address. For other messages wParam is arbitrary data, and using it would scatter one
        // kind of message over many rows.
        const Key key{msg.message, timer ? msg.wParam : 0, timer && msg.lParam != 0, hostWindow};
        Entry& e = entries_[key];
        ++e.count;
        e.ticks += end - start;
        e.longest = std::max(e.longest, end - start);
    }
    // Ticks become microseconds through the counter's frequency: 25 ticks at 10,000,000 per second
    // are 2.5. A file that cannot be opened is passed over without a log line.
    void Write(const std::string& path) const {
        if (!on_ || path.empty())
            return;
        FILE* out = std::fopen(path.c_str(), "w");
        if (out == nullptr)
            return;
        std::fprintf(out, "# message timer-id callback window count microseconds longest\n");
        for (const auto& [key, e] : entries_) {
            std::fprintf(out, "dispatch 0x%04X %u %d %s %lu %.1f %.1f\n", key.message,
                         static_cast<unsigned>(key.id), key.callback ? 1 : 0,
                         key.host ? "host" : "plugin", e.count,
                         1e6 * static_cast<double>(e.ticks) / frequency_,
                         1e6 * static_cast<double>(e.longest) / frequency_);
        }
        std::fclose(out);
    }

private:
    struct Key {
        UINT message;
        WPARAM id;
        bool callback;
        bool host;
        // The map's order is also the order of the rows in the file: by message first, then timer
        // id, callback and window kind.
        bool operator<(const Key& o) const {
            return std::tie(message, id, callback, host) <
                   std::tie(o.message, o.id, o.callback, o.host);
        }
    };
    struct Entry {
        unsigned long count = 0;
        LONGLONG ticks = 0;
        LONGLONG longest = 0;
    };
    bool on_;
    double frequency_ = 1;
    std::map<Key, Entry> entries_;
};

} // namespace

// Resets the stop flag and exit code, so the loop can be run again on the same shell. The flag is
// looked at only between messages: setting it takes effect once the current dispatch returns.
int RunMessageLoop(Shell* shell, int seconds) {
    if (shell == nullptr) {
        return 1;
    }
    Shell& s = *shell;
    s.stopRequested = false;
    s.exitCode = 0;
    if (seconds > 0) {
        // The command line allows up to 604800 seconds, which makes 604,800,000 ms and still fits
        // a UINT.
        SetTimer(s.host, kRunTimer, static_cast<UINT>(seconds) * 1000u, nullptr);
        hostlog::Line("shell loop for %d s", seconds);
    } else {
        hostlog::Line("shell loop until the host window closes");
    }
    DispatchLedger ledger(!s.options.costsPath.empty());
    MSG msg;
    while (!s.stopRequested) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            s.exitCode = static_cast<int>(msg.wParam);
            hostlog::Line("shell loop ended by WM_QUIT code=%d", s.exitCode);
            break;
        }
        // GetMessageA returns -1 on failure, with nothing valid in msg. Testing it as a plain
        // truth value would dispatch that.
        if (got == -1) {
            s.exitCode = 1;
            break;
        }
        // A message the dialog code has handled must not be dispatched a second time. Such
        // messages do not appear in the ledger either.
        if (s.settingsWindow != nullptr && IsDialogMessageA(s.settingsWindow, &msg)) {
            continue; // Tab, Enter and Esc in the settings window
        }
        TranslateMessage(&msg);
        const LONGLONG start = ledger.Now();
        DispatchMessageA(&msg);
        ledger.Add(msg, IsShellWindow(s, msg.hwnd), start, ledger.Now());
    }
    ledger.Write(s.options.costsPath);
    KillTimer(s.host, kRunTimer);
    hostlog::Line("shell loop end code=%d", s.exitCode);
    return s.exitCode;
}

// One run from start to end: create the shell, load the plugins, run the loop, take the
// screenshot, destroy the shell. A plugin that fails to load is skipped and the run goes on
// without it.
int RunShell(const ShellOptions& options) {
    Shell* s = CreateShell(options);
    if (s == nullptr) {
        return 1;
    }
    // Plugins named in the options are loaded in the order given; the folder is searched only when
    // none are named.
    const std::vector<std::string> names =
        s->options.plugins.empty() ? PluginsInFolder(s->options.pluginsDir) : s->options.plugins;
    if (names.empty()) {
        hostlog::Line("shell found no plugin in %s",
                      hostlog::Quote(s->options.pluginsDir.c_str()).c_str());
    }
    for (const std::string& name : names) {
        if (LoadPlugin(s, name)) {
            // The new plugin is the last in the list. This call fills in its settingsRows, which
            // stays unset for the choice below otherwise.
            CallGetPluginInfo(*s->plugins.back());
        }
    }
    if (s->options.openSettings) {
        HWND window = nullptr;
        for (const auto& plugin : s->plugins) {
            // When a window fails to open, the next plugin with settings rows is tried; after the
            // first success the rest are passed over.
            if (window == nullptr && plugin->settingsRows > 0) {
                window = OpenSettingsWindow(*s, *plugin, s->options.settingsPage);
            }
        }
        if (window == nullptr) {
            hostlog::Line("shell --settings: no plugin has a settings table");
        }
    }
    const int code = RunMessageLoop(s, s->options.seconds);
    // The picture is taken after the loop but before DestroyShell, while the shell and its plugins
    // are still on the screen. A failure is only logged and leaves the exit code alone.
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
