// The shell's window classes, the host window and the desktop window.
#include "shell_internal.h"

namespace shell {

// Registers the shell's window classes and runs the host window and the desktop window. Each
// window gets its Shell pointer at WM_NCCREATE, and its procedure fetches it again with ShellOf
// for later messages. The host window takes the plugins' messages, the timers and the ways to
// stop: the run timer and WM_CLOSE both end in RequestStop, and the menu's exit entry posts
// WM_CLOSE. The desktop paints the backdrop, stays at the bottom and hands activation to the
// taskbar.
const char kHostClass[] = "TorvaneHost";
const char kDesktopClass[] = "TorvaneDesktop";
const char kTaskbarClass[] = "TorvaneTaskbar";
const char kNoticeClass[] = "TorvaneNotice";

namespace {

struct ShellClass {
    const char* name;
    WNDPROC procedure;
    UINT style;
};

// Both registering and unregistering walk this table. CS_DBLCLKS is what makes double-click
// messages arrive at all. The redraw styles repaint the full window after a resize; without them
// the taskbar's old edge line could stay on the screen.
const ShellClass kClasses[] = {
    {kHostClass, HostWindowProc, 0},
    {kDesktopClass, DesktopWindowProc, CS_DBLCLKS},
    {kTaskbarClass, TaskbarWindowProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW},
    {kNoticeClass, NoticeWindowProc, CS_HREDRAW | CS_VREDRAW},
};

// Repaints just the invalid part. The backdrop image is copied without scaling or offset, so it
// has to match the client area pixel for pixel.
void PaintDesktop(Shell& s, HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const RECT& r = paint.rcPaint;
    if (s.backdrop.image != nullptr) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, s.backdrop.image);
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, r.left, r.top,
               SRCCOPY);
        // Left selected in this DC, the backdrop bitmap couldn't be deleted later.
        SelectObject(memory, old);
        DeleteDC(memory);
    } else {
        HBRUSH brush = CreateSolidBrush(s.backdrop.colour);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    EndPaint(window, &paint);
}

// The desktop stays under every other window.
LRESULT KeepAtBottom(HWND window, WPARAM wParam, LPARAM lParam) {
    auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
    // Changes the request before it takes effect, so any attempt to raise the desktop puts it at
    // the bottom instead. A plain move or resize passes as it is.
    if ((position->flags & SWP_NOZORDER) == 0) {
        position->hwndInsertAfter = HWND_BOTTOM;
    }
    return DefWindowProcA(window, WM_WINDOWPOSCHANGING, wParam, lParam);
}

// The desktop back at the bottom and the taskbar on top, after the desktop
// was made active.
void Restack(Shell& s) {
    // SWP_NOACTIVATE matters here: activating the desktop would bring another WM_ACTIVATE and
    // another restack.
    SetWindowPos(s.desktop, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(s.taskbar, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// A new screen size: the desktop and the taskbar follow it.
void OnDisplayChange(Shell& s) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // WM_DISPLAYCHANGE also comes for a change of colour depth alone, which needs no new layout.
    if (width == s.screenWidth && height == s.screenHeight) {
        return;
    }
    // Stored first, because PlaceTaskbar computes the bar's box from these fields.
    s.screenWidth = width;
    s.screenHeight = height;
    hostlog::Line("shell screen %dx%d", width, height);
    ReleaseBackdrop(s);
    ComposeBackdrop(s);
    SetWindowPos(s.desktop, HWND_BOTTOM, 0, 0, width, height, SWP_NOACTIVATE);
    // The desktop's class has no redraw styles, so without this a resize would repaint just the
    // newly exposed part and leave the old backdrop elsewhere.
    InvalidateRect(s.desktop, nullptr, FALSE);
    PlaceTaskbar(s);
}

} // namespace

// Stops at the first failure and leaves the classes registered so far; UnregisterShellClasses can
// remove them.
bool RegisterShellClasses(HINSTANCE instance) {
    for (const ShellClass& shellClass : kClasses) {
        WNDCLASSA windowClass = {};
        windowClass.style = shellClass.style;
        windowClass.lpfnWndProc = shellClass.procedure;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        windowClass.lpszClassName = shellClass.name;
        // A class that exists already counts as success, so a repeated call with the same instance
        // works.
        if (RegisterClassA(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
            return false;
        }
    }
    return true;
}

// Windows unregisters a class once its windows are gone, so destroy them before this call. The
// instance must be the one used to register.
void UnregisterShellClasses(HINSTANCE instance) {
    for (const ShellClass& shellClass : kClasses) {
        UnregisterClassA(shellClass.name, instance);
    }
}

// Expects the Shell pointer as the last argument of the window's creation call. The window
// procedures here ignore the result and let DefWindowProcA answer WM_NCCREATE.
LRESULT StoreShellPointer(HWND window, LPARAM createStruct) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(createStruct);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    return TRUE;
}

// Null until StoreShellPointer has run for the window.
Shell* ShellOf(HWND window) {
    return reinterpret_cast<Shell*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void RequestStop(Shell& s, int exitCode) {
    // Set before the loop is woken, so it finds the request when it looks. A later call overwrites
    // the exit code.
    s.stopRequested = true;
    s.exitCode = exitCode;
    // A popup menu open on this thread (a plugin's, tracked inside the loop) would hold the
    // loop until someone closed it: it ends first.
    EndMenu();
    // Wakes the loop even when the request came in a sent message.
    PostMessageA(s.host, WM_NULL, 0, 0);
}

// Shows the menu at the mouse and acts on the choice before returning. It runs its own message
// loop meanwhile, so other messages are handled during the call.
void ShowShellMenu(Shell& s, HWND owner) {
    HMENU menu = CreatePopupMenu();
    for (std::size_t i = 0; i < s.plugins.size(); ++i) {
        const LoadedPlugin& plugin = *s.plugins[i];
        if (plugin.settingsRows > 0) {
            const std::string text =
                "Настройки " + (plugin.name.empty() ? plugin.identifier : plugin.name);
            // The command id carries the index in s.plugins, not the row in the menu. If just
            // plugin 2 has settings, its entry is the first row but has the id kMenuSettings + 2.
            AppendMenuA(menu, MF_STRING, kMenuSettings + i, text.c_str());
        }
    }
    if (GetMenuItemCount(menu) > 0) {
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    }
    AppendMenuA(menu, MF_STRING, kMenuExit, "Выход из Torvane");
    POINT at;
    GetCursorPos(&at);
    // Without a foreground owner, the menu wouldn't close when the user clicks elsewhere.
    SetForegroundWindow(owner);
    // TPM_RETURNCMD gives the chosen id back instead of sending WM_COMMAND; 0 means the menu was
    // dismissed.
    const UINT command = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr));
    DestroyMenu(menu);
    // The customary message after such a menu: it forces a task switch to the owner, so that the
    // next menu doesn't vanish at once.
    PostMessageA(owner, WM_NULL, 0, 0);
    if (command == kMenuExit) {
        hostlog::Line("shell exit chosen from the menu");
        PostMessageA(s.host, WM_CLOSE, 0, 0);
    } else if (command >= kMenuSettings && command - kMenuSettings < s.plugins.size()) {
        // The index is checked again above, as the list is shared and messages ran while the menu
        // was open.
        LoadedPlugin& plugin = *s.plugins[command - kMenuSettings];
        hostlog::Line("shell settings of %s chosen from the menu", plugin.identifier.c_str());
        OpenSettingsWindow(s, plugin, 0);
    }
}

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Shell* s = message == WM_NCCREATE ? nullptr : ShellOf(window);
    switch (message) {
        case WM_NCCREATE: StoreShellPointer(window, lParam); break;
        case tw::HOST_QUERY_FULLSCREEN:
        case tw::HOST_OPEN_SETTINGS:
        case tw::HOST_MODAL_END:
        case tw::HOST_MODAL_BEGIN:
        case tw::HOST_DOCK_ITEM:
        case tw::HOST_DATE_TIME:
            return s != nullptr ? OnHostMessage(*s, message, wParam, lParam) : 0;
        case WM_TIMER:
            if (s != nullptr && wParam == kRunTimer) {
                // Windows timers repeat, and this one is meant to fire once.
                KillTimer(window, kRunTimer);
                hostlog::Line("shell run time is over");
                RequestStop(*s, 0);
            } else if (s != nullptr && wParam == kFullscreenTimer) {
                CheckFullscreen(*s);
            }
            return 0;
        // Doesn't reach DefWindowProcA, which would destroy the window here. Closing is just a
        // request to stop.
        case WM_CLOSE:
            if (s != nullptr) {
                hostlog::Line("shell host window asked to close");
                RequestStop(*s, 0);
            }
            return 0;
        case WM_DISPLAYCHANGE:
            if (s != nullptr) {
                OnDisplayChange(*s);
            }
            return 0;
        default:
            // Unknown messages from this range are logged and answered with 0. Others outside the
            // cases above get the default handling.
            if (s != nullptr && message >= 0x7F00 && message <= 0x7FFF) {
                hostlog::Line("host message 0x%04x wParam=0x%lx lParam=0x%lx is not one the "
                              "host knows -> 0",
                              message, static_cast<unsigned long>(wParam),
                              static_cast<unsigned long>(lParam));
                return 0;
            }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK DesktopWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Shell* s = message == WM_NCCREATE ? nullptr : ShellOf(window);
    switch (message) {
        case WM_NCCREATE: StoreShellPointer(window, lParam); break;
        case WM_ERASEBKGND: return 1;
        case WM_PAINT:
            if (s != nullptr) {
                PaintDesktop(*s, window);
                return 0;
            }
            break;
        case WM_WINDOWPOSCHANGING: return KeepAtBottom(window, wParam, lParam);
        // A click doesn't activate the desktop, but its mouse message still arrives, so the right
        // button can open the menu.
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        case WM_ACTIVATE:
            if (s != nullptr && LOWORD(wParam) != WA_INACTIVE) {
                // Wine makes the desktop active when the last window in front
                // of it closes, and then shows it over the taskbar: the
                // taskbar takes the activation, as a shell's taskbar does.
                SetForegroundWindow(s->taskbar);
                // Posted, so the restacking happens after the current activation has finished.
                PostMessageA(window, kMsgRestack, 0, 0);
                return 0;
            }
            break;
        case kMsgRestack:
            if (s != nullptr) {
                Restack(*s);
            }
            return 0;
        case WM_RBUTTONUP:
            if (s != nullptr) {
                ShowShellMenu(*s, window);
            }
            return 0;
        default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace shell
