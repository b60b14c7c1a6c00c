// The system's app bar notifications as a real shell delivers them: a plugin
// registers its window with SHAppBarMessage(ABM_NEW) only to hear when a
// full-screen application comes to the front and when it goes. Wine sends
// no such notification, so the shell points each plugin's SHAppBarMessage at
// its own function, keeps the registered windows, watches the foreground
// window and sends each registered window its callback message with
// ABN_FULLSCREENAPP when that changes.
#include "shell_internal.h"

#include <algorithm>

#include <shellapi.h>

namespace shell {

namespace {

constexpr UINT kFullscreenCheckMs = 250;

std::string WindowText(HWND window) {
    char text[32];
    wsprintfA(text, "0x%08lx", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)));
    return text;
}

void Forget(Shell& s, HWND window) {
    auto& bars = s.appBars;
    bars.erase(std::remove_if(bars.begin(), bars.end(),
                              [window](const AppBar& bar) { return bar.window == window; }),
               bars.end());
    if (bars.empty())
        KillTimer(s.host, kFullscreenTimer);
}

UINT_PTR WINAPI PluginAppBarMessage(DWORD message, PAPPBARDATA data) {
    const UINT_PTR answer = SHAppBarMessage(message, data);
    Shell* s = ActiveShell();
    if (s == nullptr || data == nullptr || GetCurrentThreadId() != s->uiThread)
        return answer;
    if (message == ABM_NEW) {
        Forget(*s, data->hWnd);
        s->appBars.push_back({data->hWnd, data->uCallbackMessage});
        hostlog::Line("appbar new window=%s message=0x%04x", WindowText(data->hWnd).c_str(),
                      data->uCallbackMessage);
        SetTimer(s->host, kFullscreenTimer, kFullscreenCheckMs, nullptr);
    } else if (message == ABM_REMOVE) {
        Forget(*s, data->hWnd);
        hostlog::Line("appbar remove window=%s", WindowText(data->hWnd).c_str());
    }
    return answer;
}

} // namespace

void PatchAppBars(LoadedPlugin& plugin) {
    PatchImport(plugin,
                {"shell32.dll", "SHAppBarMessage", reinterpret_cast<void*>(&PluginAppBarMessage)});
}

void CheckFullscreen(Shell& s) {
    const bool full = FullscreenInFront(s);
    if (full == s.fullscreenShown)
        return;
    s.fullscreenShown = full;
    hostlog::Line("appbar fullscreen %s -> %u window(s)", full ? "on" : "off",
                  static_cast<unsigned>(s.appBars.size()));
    // A copy: a window may leave the list while it handles the notice.
    const std::vector<AppBar> bars = s.appBars;
    for (const AppBar& bar : bars)
        SendMessageA(bar.window, bar.message, ABN_FULLSCREENAPP, full ? TRUE : FALSE);
}

} // namespace shell
