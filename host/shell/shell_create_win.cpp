// Creating and destroying the shell: its records, its windows, the log.
#include "shell_internal.h"

#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <cstring>

#include "st_api.h"
#include "shell_names.h"

namespace shell {

namespace {

// Builds the one shell a process may have, hands out its records and windows, and takes it down
// again. CreateShell corrects its own copy of the options, fills the records, composes the
// backdrop, creates the windows and only then copies their handles into HostInfo, which also keeps
// pointers into the Shell itself. DestroyShell starts with the plugins and works down to the log
// and COM; it serves refusals halfway through CreateShell too, so it has to cope with members that
// are still null. activeShell is set from just before the wallpaper loads until the end of
// DestroyShell.
Shell* activeShell = nullptr;

// The structure's size has to be set before GetVersionExA, or the call fails. If it fails all the
// same, the record says 6.1, build 0, on the NT platform.
void FillOsVersion(tw::HostOsVersion& version) {
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const BOOL known = GetVersionExA(&info);
#pragma GCC diagnostic pop
    version.size = sizeof version;
    version.major = known ? info.dwMajorVersion : 6;
    version.minor = known ? info.dwMinorVersion : 1;
    version.build = known ? info.dwBuildNumber : 0;
    version.platform = known ? info.dwPlatformId : VER_PLATFORM_WIN32_NT;
}

// HostInfo points at this record, so it is zeroed first and the watched text is cut to sizeof
// watchedText - 1 bytes: the zero left behind them ends the string.
void FillSettings(Shell& s) {
    tw::HostSettingsRecord& r = s.settings;
    std::memset(&r, 0, sizeof r);
    const size_t length = std::min(s.options.watchedText.size(), sizeof r.watchedText - 1);
    std::memcpy(r.watchedText, s.options.watchedText.data(), length);
    r.defaultFont = s.options.defaultFont;
    r.defaultFont.handle = nullptr;
    // A face that filled the whole array would have no end, so its last byte is forced to zero.
    r.defaultFont.face[sizeof r.defaultFont.face - 1] = '\0';
    r.taskbarThicknessA = s.options.taskbarThickness;
    r.taskbarThicknessB = 1;
    r.taskbarEdge = s.options.taskbarEdge;
}

// Must run after CreateWindows, because it copies the window handles as they are at that moment.
// The settings, version, configuration, tip guard and backdrop go in as addresses inside the
// Shell, so this record is good only while that Shell lives.
void FillHostInfo(Shell& s) {
    tw::HostInfo& info = s.hostInfo;
    info = {};
    info.hostSettings = &s.settings;
    info.osVersion = &s.osVersion;
    info.configSource = reinterpret_cast<tw::HostValue>(&s.config);
    info.hostWindow = s.host;
    info.desktopWindow = s.desktop;
    info.taskbarWindow = s.taskbar;
    info.tipWindow = s.tip;
    info.stretchContext = reinterpret_cast<tw::HostValue>(s.stretchContext);
    info.taskbarTipGuard = &s.taskbarTipGuard;
    info.backdropPicture = reinterpret_cast<tw::HostValue>(&s.backdrop);
    // Mode 4 exactly: the backdrop, no extra flags.
    info.backdropFlagA = 1;
    info.backdropFlagB = 0;
    info.backdropParam = 0;
    info.hostModule = GetModuleHandleA(nullptr);
    info.trayAdd = &TrayAddCallback;
    info.trayDelete = &TrayDeleteCallback;
}

// Settings outside their ranges are put right, and the log says so.
void CorrectOptions(ShellOptions& o) {
    // An edge of 7, for example, becomes 3. The caller's own options keep the wrong value, because
    // CreateShell passes its copy.
    if (o.taskbarEdge < kEdgeLeft || o.taskbarEdge > kEdgeBottom) {
        hostlog::Line("shell taskbar edge %d is not 0 to 3: bottom", o.taskbarEdge);
        o.taskbarEdge = kEdgeBottom;
    }
    const int clamped = std::clamp(o.taskbarThickness, kMinThickness, kMaxThickness);
    if (clamped != o.taskbarThickness) {
        hostlog::Line("shell taskbar thickness %d is outside %d..%d: %d", o.taskbarThickness,
                      kMinThickness, kMaxThickness, clamped);
        o.taskbarThickness = clamped;
    }
    // 0 means no time limit, and a negative time is taken the same way.
    if (o.seconds < 0) {
        o.seconds = 0;
    }
}

HWND CreateShellWindow(Shell& s, DWORD exStyle, const char* className, const char* title,
                       DWORD style, const Box& box) {
    return CreateWindowExA(exStyle, className, title, style, box.left, box.top, box.Width(),
                           box.Height(), nullptr, nullptr, s.instance, &s);
}

// On false some of the windows may already exist. Their handles stay in the Shell, and CreateShell
// then has DestroyShell remove them.
bool CreateWindows(Shell& s) {
    s.host = CreateShellWindow(s, WS_EX_TOOLWINDOW, kHostClass, "Torvane", WS_POPUP, {});
    if (s.host == nullptr) {
        return false;
    }
    s.desktop =
        CreateShellWindow(s, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kDesktopClass, "Torvane Desktop",
                          WS_POPUP | WS_CLIPCHILDREN, {0, 0, s.screenWidth, s.screenHeight});
    const Box bar = TaskbarBox(s.screenWidth, s.screenHeight, s.options.taskbarEdge,
                               s.options.taskbarThickness);
    s.taskbar = CreateShellWindow(s, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kTaskbarClass,
                                  "Torvane Taskbar", WS_POPUP | WS_CLIPCHILDREN, bar);
    if (s.desktop == nullptr || s.taskbar == nullptr) {
        return false;
    }
    // The taskbar owns the tip, so it has to be created first.
    s.tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                            WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, s.taskbar, nullptr, s.instance, nullptr);
    if (s.tip == nullptr) {
        return false;
    }
    // With a maximum width set, here 400 pixels, the tooltip control also breaks lines; without
    // one a text of several lines is shown as one.
    SendMessageA(s.tip, TTM_SETMAXTIPWIDTH, 0, 400);
    return true;
}

void ShowWindows(Shell& s) {
    // Neither window is activated, so a starting shell does not take the focus. The taskbar is
    // laid out before UpdateWindow paints both at once, without waiting for the message loop.
    SetWindowPos(s.desktop, HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetWindowPos(s.taskbar, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    LayoutTaskbar(s);
    UpdateWindow(s.desktop);
    UpdateWindow(s.taskbar);
}

void DestroyWindows(Shell& s) {
    // The tip goes before the taskbar: destroying an owner destroys its owned windows too, and
    // s.tip would be left with a dead handle. Windows can be destroyed only by the thread that
    // created them, so DestroyShell belongs on the thread that ran CreateShell.
    for (HWND* window : {&s.notice, &s.tip, &s.taskbar, &s.desktop, &s.host}) {
        if (*window != nullptr) {
            DestroyWindow(*window);
            *window = nullptr;
        }
    }
    if (s.noticeFont != nullptr) {
        DeleteObject(s.noticeFont);
        s.noticeFont = nullptr;
    }
}

} // namespace

Shell* ActiveShell() {
    return activeShell;
}

Shell* CreateShell(const ShellOptions& options) {
    if (activeShell != nullptr) {
        return nullptr; // one shell per process: the tray callbacks find it here
    }
    auto s = std::make_unique<Shell>();
    s->options = options;
    s->instance = GetModuleHandleA(nullptr);
    s->uiThread = GetCurrentThreadId();
    // As a desktop shell does: COM stays ready on the UI thread, so each
    // picture the plugins load does not set up and tear down an apartment.
    s->com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The log opens before the options are corrected, so that the corrections and refusals below
    // are written to it.
    if (!options.logPath.empty()) {
        s->logOpened = HostLogOpen(options.logPath.c_str()) != FALSE;
    }
    ShellOptions& o = s->options;
    if (o.configPath.empty()) {
        o.configPath = ProgramFolder() + "Torvane.cfg";
    }
    o.configPath = FullPath(o.configPath);
    o.pluginsDir =
        WithBackslash(o.pluginsDir.empty() ? ProgramFolder() + "Plugins" : FullPath(o.pluginsDir));
    CorrectOptions(o);
    hostlog::Line("shell start program=%s config=%s plugins=%s",
                  hostlog::Quote((ProgramFolder()).c_str()).c_str(),
                  hostlog::Quote(o.configPath.c_str()).c_str(),
                  hostlog::Quote(o.pluginsDir.c_str()).c_str());
    // The copy below includes the terminating zero, so a path exactly as long as the array is
    // refused as well.
    if (o.configPath.size() >= sizeof s->config.path) {
        hostlog::Line("shell refused: the configuration path is longer than %u characters",
                      unsigned{MAX_PATH - 1});
        DestroyShell(s.release());
        return nullptr;
    }
    std::memcpy(s->config.path, o.configPath.c_str(), o.configPath.size() + 1);
    s->screenWidth = GetSystemMetrics(SM_CXSCREEN);
    s->screenHeight = GetSystemMetrics(SM_CYSCREEN);
    FillOsVersion(s->osVersion);
    FillSettings(*s);
    s->stretchContext = CreateCompatibleDC(nullptr);

    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // Published before the windows are created, because messages already arrive during
    // CreateWindowExA and their handlers may ask for ActiveShell.
    activeShell = s.get();
    LoadWallpaper(*s);
    ComposeBackdrop(*s);
    if (!RegisterShellClasses(s->instance) || !CreateWindows(*s)) {
        hostlog::Line("shell refused: its windows could not be created (error %lu)",
                      GetLastError());
        DestroyShell(s.release());
        return nullptr;
    }
    // The handles are known only now; filled any earlier, HostInfo would give out null windows.
    FillHostInfo(*s);
    ShowWindows(*s);
    hostlog::Line("shell ready screen=%dx%d taskbar=%s/%d theme=%s font=%s/%d os=%lu.%lu "
                  "host=%s desktop=%s taskbar=%s tip=%s",
                  s->screenWidth, s->screenHeight, EdgeName(o.taskbarEdge), o.taskbarThickness,
                  hostlog::Quote(s->settings.watchedText).c_str(),
                  hostlog::Quote(s->settings.defaultFont.face).c_str(),
                  s->settings.defaultFont.size, static_cast<unsigned long>(s->osVersion.major),
                  static_cast<unsigned long>(s->osVersion.minor), HandleText(s->host).c_str(),
                  HandleText(s->desktop).c_str(), HandleText(s->taskbar).c_str(),
                  HandleText(s->tip).c_str());
    // From here the caller owns the Shell and ends it with DestroyShell.
    return s.release();
}

void DestroyShell(Shell* shell) {
    if (shell == nullptr) {
        return;
    }
    std::unique_ptr<Shell> s(shell);
    // Plugins leave while the windows, the tray and the records they were given still exist. The
    // loop ends only because UnloadPlugin takes one plugin off the list each time.
    while (!s->plugins.empty()) {
        UnloadPlugin(s.get());
    }
    ClearTray(*s);
    DestroyWindows(*s);
    UnregisterShellClasses(s->instance);
    ReleaseBackdrop(*s);
    ReleaseWallpaper(*s);
    if (s->stretchContext != nullptr) {
        DeleteDC(s->stretchContext);
    }
    hostlog::Line("shell stop modal=%d/%d fullscreen-queries=%d docked=%d settings=%d "
                  "date-time=%d message-boxes=%d",
                  s->counters.modalBegin, s->counters.modalEnd, s->counters.fullscreenQueries,
                  s->counters.dockRequests, s->counters.settingsRequests,
                  s->counters.dateTimeRequests, s->counters.messageBoxes);
    if (s->logOpened) {
        HostLogClose();
    }
    // S_FALSE, meaning COM was already set up on this thread, counts as success and needs its
    // CoUninitialize too. A failed CoInitializeEx must not be balanced.
    if (SUCCEEDED(s->com)) {
        CoUninitialize();
    }
    // A shell refused for its long configuration path was not published yet, hence the comparison.
    if (activeShell == shell) {
        activeShell = nullptr;
    }
}

// With plugins loaded this is the HostInfo of the one loaded last, not the shell's own, so the
// answer changes as plugins come and go.
tw::HostInfo* GetHostInfo(Shell* shell) {
    if (shell == nullptr) {
        return nullptr;
    }
    return shell->plugins.empty() ? &shell->hostInfo : &shell->plugins.back()->hostInfo;
}

tw::HostPluginRecord* GetPluginRecord(Shell* shell) {
    return shell == nullptr || shell->plugins.empty() ? nullptr : &shell->plugins.back()->record;
}

tw::HostPluginRecord* GetPluginRecordAt(Shell* shell, int index) {
    if (shell == nullptr || index < 0 || index >= static_cast<int>(shell->plugins.size())) {
        return nullptr;
    }
    return &shell->plugins[static_cast<size_t>(index)]->record;
}

tw::HostSettingsRecord* GetHostSettings(Shell* shell) {
    return shell == nullptr ? nullptr : &shell->settings;
}

// Without a shell the caller gets a static set of zeros, so the reference stays valid. Otherwise
// it refers into the Shell and ends with it.
const ShellCounters& GetCounters(Shell* shell) {
    static const ShellCounters none;
    return shell == nullptr ? none : shell->counters;
}

HWND HostWindow(Shell* shell) {
    return shell == nullptr ? nullptr : shell->host;
}
HWND DesktopWindow(Shell* shell) {
    return shell == nullptr ? nullptr : shell->desktop;
}
HWND TaskbarWindow(Shell* shell) {
    return shell == nullptr ? nullptr : shell->taskbar;
}
HWND TipWindow(Shell* shell) {
    return shell == nullptr ? nullptr : shell->tip;
}
int PluginCount(Shell* shell) {
    return shell == nullptr ? 0 : static_cast<int>(shell->plugins.size());
}

// Writes into the existing record, so whoever holds its address sees the change. The rest of the
// array is cleared: going from "Default" to "Blue" copies 4 bytes and wipes the "ult" that would
// otherwise remain. The options keep the full text even where the record has to cut it.
void SetWatchedText(Shell* shell, const std::string& text) {
    if (shell == nullptr) {
        return;
    }
    shell->options.watchedText = text;
    char* target = shell->settings.watchedText;
    const size_t length = std::min(text.size(), sizeof shell->settings.watchedText - 1);
    std::memcpy(target, text.data(), length);
    std::memset(target + length, 0, sizeof shell->settings.watchedText - length);
    hostlog::Line("shell theme %s", hostlog::Quote(target).c_str());
}

} // namespace shell
