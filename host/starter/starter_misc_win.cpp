// starter.dll's window helpers and small utilities, and the one rule for
// names: a relative name is taken in the host program's folder, the same
// for FileExists as for pictures, so that a plugin's "does it exist" and
// "load it" always mean the same file.
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>

#include "st_api.h"
#include "starter_pictures_win.h"

namespace starter {

std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return {};
    }
    std::string folder(path, length);
    const size_t cut = folder.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : folder.substr(0, cut + 1);
}

namespace {

bool IsAbsolute(const std::string& name) {
    if (name.size() >= 2 && name[1] == ':') {
        return true; // "C:\x" and the drive-relative "C:x" are taken as given
    }
    return name[0] == '\\' || name[0] == '/';
}

} // namespace

std::string ResolveHostPath(const char* name) {
    if (name == nullptr) {
        return {};
    }
    const size_t length = strnlen(name, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return {};
    }
    std::string text(name, length);
    std::string full = IsAbsolute(text) ? text : ProgramFolder() + text;
    return full.size() < MAX_PATH ? full : std::string();
}

std::string FolderOf(const std::string& path) {
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

} // namespace starter

namespace {

// The messages a tooltip control takes through TTM_RELAYEVENT.
bool IsRelayedMouseMessage(UINT message) {
    switch (message) {
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP: return true;
        default: return false;
    }
}

} // namespace

ST_API LRESULT __stdcall NotifyTip(HWND tip, HWND window, UINT message, WPARAM wParam,
                                   LPARAM lParam) {
    if (tip == nullptr || !IsRelayedMouseMessage(message) || !IsWindow(tip)) {
        return 0;
    }
    MSG relayed = {};
    relayed.hwnd = window;
    relayed.message = message;
    relayed.wParam = wParam;
    relayed.lParam = lParam;
    relayed.time = static_cast<DWORD>(GetMessageTime());
    const DWORD position = GetMessagePos();
    relayed.pt.x = static_cast<short>(LOWORD(position));
    relayed.pt.y = static_cast<short>(HIWORD(position));
    return SendMessageA(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

// Since Windows 2000 a thread may not take the foreground while another
// owns it, and a popup menu whose owner is not in front neither closes on an
// outside click nor takes the keyboard. Sharing the input state with the
// foreground thread for the moment of the switch lifts the lock.
ST_API void __stdcall SetForeWndFix(HWND window, const tw::HostOsVersion* osVersion) {
    HWND target = window != nullptr && IsWindow(window) ? GetAncestor(window, GA_ROOT) : nullptr;
    if (target == nullptr) {
        target = GetActiveWindow();
    }
    if (target == nullptr) {
        return;
    }
    const HWND front = GetForegroundWindow();
    if (front == target) {
        return;
    }
    const DWORD self = GetCurrentThreadId();
    const DWORD frontThread = front != nullptr ? GetWindowThreadProcessId(front, nullptr) : 0;
    const bool locked = osVersion == nullptr || osVersion->major >= 5;
    const bool attach = locked && frontThread != 0 && frontThread != self;
    if (attach) {
        AttachThreadInput(self, frontThread, TRUE);
    }
    SetForegroundWindow(target);
    if (attach) {
        AttachThreadInput(self, frontThread, FALSE);
    }
}

// value 0 asks for no transparency at all (an opaque skin at "Transparency"
// forced to 0); anything else wants a layered window. A screen of fewer
// than 16 bits per pixel cannot show one.
ST_API DWORD __stdcall LayeredStyle(HDC screen, BYTE value) {
    if (value == 0) {
        return 0;
    }
    if (screen != nullptr &&
        GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES) < 16) {
        return 0;
    }
    return WS_EX_LAYERED;
}

ST_API BOOL __stdcall SetLayered(HWND window, COLORREF key, BYTE alpha, DWORD flags) {
    if (window == nullptr || !IsWindow(window)) {
        return FALSE;
    }
    const LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
    if ((exStyle & WS_EX_LAYERED) == 0) {
        SetWindowLongA(window, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    }
    return SetLayeredWindowAttributes(window, key, alpha, flags & (LWA_COLORKEY | LWA_ALPHA));
}

ST_API BOOL __stdcall FileExists(const char* path) {
    try {
        const std::string full = starter::ResolveHostPath(path);
        if (full.empty()) {
            return FALSE;
        }
        const DWORD attributes = GetFileAttributesA(full.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES &&
               (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    } catch (...) {
        return FALSE;
    }
}

ST_API BOOL __stdcall IsPSTREmpty(const char* text) {
    return text == nullptr || text[0] == '\0';
}
