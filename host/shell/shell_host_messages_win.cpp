// The messages a plugin sends to the host window.
#include "shell_internal.h"

#include <shellapi.h>

#include <cstring>

namespace shell {

namespace {

// A text handed with a host message, read no further than such texts go.
std::string HostText(LPARAM lParam) {
    // A null text becomes an empty string. One without a zero within kHostTextLimit bytes is cut
    // there, so the read does not run on.
    const char* text = reinterpret_cast<const char*>(lParam);
    return text == nullptr ? std::string() : std::string(text, strnlen(text, kHostTextLimit));
}

LRESULT OnQueryFullscreen(Shell& s) {
    ++s.counters.fullscreenQueries;
    const bool full = FullscreenInFront(s);
    hostlog::Line("host HOST_QUERY_FULLSCREEN -> %d (%s)", full ? 1 : 0,
                  full ? "a full-screen window is in front" : "no full-screen window in front");
    return full ? 1 : 0;
}

LRESULT OnOpenSettings(Shell& s, LPARAM lParam) {
    ++s.counters.settingsRequests;
    const std::string text = HostText(lParam);
    s.counters.lastSettingsText = text;
    // One leading slash is dropped, so "/Clock" looks for the plugin "Clock". The counters keep
    // the text as it came.
    const std::string identifier = !text.empty() && text[0] == '/' ? text.substr(1) : text;
    LoadedPlugin* plugin = PluginByIdentifier(s, identifier);
    HWND window = plugin != nullptr ? OpenSettingsWindow(s, *plugin, 0) : nullptr;
    hostlog::Line("host HOST_OPEN_SETTINGS text=%s plugin=%s -> %s",
                  hostlog::Quote(text.c_str()).c_str(),
                  plugin != nullptr ? hostlog::Quote(plugin->path.c_str()).c_str() : "unknown",
                  window != nullptr ? "the settings window" : "a notice: no settings table");
    // Reached for an unknown plugin and for one whose settings window did not open. The notice
    // then names the file and section to edit: the plugin's own section if it has one, else the
    // identifier.
    if (window == nullptr) {
        const std::string section =
            plugin != nullptr && !plugin->section.empty() ? plugin->section : identifier;
        ShowNotice(s, "Настройки плагина «" + identifier +
                          "» этот хост не показывает.\nОни хранятся в файле\n" +
                          s.options.configPath + "\nв разделе [" + section + "].");
    }
    return 0;
}

LRESULT OnModal(Shell& s, bool begin) {
    if (begin) {
        ++s.counters.modalBegin;
        ++s.modalDepth;
        hostlog::Line("host HOST_MODAL_BEGIN depth=%d", s.modalDepth);
    } else {
        ++s.counters.modalEnd;
        // An end without a begin is counted and logged, but the depth stays at 0. If it went to
        // -1, the next begin would bring it only to 0, as if no modal window were open.
        const bool balanced = s.modalDepth > 0;
        if (balanced) {
            --s.modalDepth;
        }
        hostlog::Line("host HOST_MODAL_END depth=%d%s", s.modalDepth,
                      balanced ? "" : " (no HOST_MODAL_BEGIN before it)");
    }
    return 0;
}

// The system's own date and time page where there is one; the shell's own
// dialog where there is none (as under Wine).
LRESULT OnDateTime(Shell& s, LPARAM lParam) {
    // Returns only after the fallback dialog has closed, as AskDateTime is modal; the system's own
    // page, in contrast, runs in a process of its own.
    ++s.counters.dateTimeRequests;
    char system[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(system, MAX_PATH);
    // length is 0 when the system folder is not known; the check below then counts the page as
    // absent.
    const std::string applet = JoinPath(std::string(system, length), "timedate.cpl");
    const bool present =
        length > 0 && GetFileAttributesA(applet.c_str()) != INVALID_FILE_ATTRIBUTES;
    bool opened = false;
    if (present) {
        const auto result = reinterpret_cast<INT_PTR>(
            ShellExecuteA(nullptr, "open", "control.exe", "timedate.cpl", nullptr, SW_SHOWNORMAL));
        // ShellExecuteA reports success as a value above 32; lower ones are error codes.
        opened = result > 32;
    }
    hostlog::Line("host HOST_DATE_TIME buffer=%s -> %s",
                  HandleText(reinterpret_cast<void*>(lParam)).c_str(),
                  opened    ? "opened the system's date and time settings"
                  : present ? "the system's date and time settings did not open; the shell's dialog"
                            : "the system has no date and time settings page; the shell's dialog");
    if (!opened) {
        AskDateTime(s, s.host);
    }
    return 0;
}

} // namespace

// Used both for a plugin's question and for the regular check behind the app bar notices, so it
// changes nothing and counts nothing.
bool FullscreenInFront(const Shell& s) {
    const HWND front = GetForegroundWindow();
    // The shell's own windows are left out first: its desktop is as large as the screen and would
    // otherwise pass the test below. The system's desktop and shell windows are left out for the
    // same reason.
    if (front == nullptr || front == s.desktop || front == s.taskbar || front == s.host ||
        front == s.notice || front == GetDesktopWindow() || front == GetShellWindow() ||
        !IsWindowVisible(front) || IsIconic(front)) {
        return false;
    }
    RECT r;
    GetWindowRect(front, &r);
    // The window may reach past the edges: on a 1920x1080 screen one from (-8,-8) to (1928,1088)
    // counts, while one that ends at 1050 does not. Only the primary screen's size is compared.
    return r.left <= 0 && r.top <= 0 && r.right >= s.screenWidth && r.bottom >= s.screenHeight;
}

// The result goes back to the sender. lParam is a text for HOST_OPEN_SETTINGS and a DockRequest
// for HOST_DOCK_ITEM, so it must not be read before the message is known. Unknown messages answer
// 0.
LRESULT OnHostMessage(Shell& s, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        case tw::HOST_QUERY_FULLSCREEN: return OnQueryFullscreen(s);
        case tw::HOST_OPEN_SETTINGS: return OnOpenSettings(s, lParam);
        case tw::HOST_MODAL_BEGIN: return OnModal(s, true);
        case tw::HOST_MODAL_END: return OnModal(s, false);
        case tw::HOST_DOCK_ITEM:
            return OnDockItem(s, reinterpret_cast<const tw::DockRequest*>(lParam));
        case tw::HOST_DATE_TIME: return OnDateTime(s, lParam);
        default: return 0;
    }
}

} // namespace shell
