// The tray: the icons plugins add through HostInfo's trayAdd and remove
// through trayDelete, drawn in the taskbar's tray area with their tips, and
// the mouse on them sent to each icon's window as its callback message.
// The callbacks may come from any thread: the list is guarded, and the
// window work is done on the shell's thread.
#include "shell_internal.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>

#include "shell_names.h"

namespace shell {

namespace {

// Keeps the list of tray icons and everything that follows from it: tooltips, drawing and mouse
// messages. An icon's index in s.tray decides its cell, so adding or removing one needs a new
// layout, which TrayChanged starts and which comes back to SyncTray. Each entry holds its own copy
// of the icon handle, and code that drops or replaces an entry destroys that copy under
// s.trayLock. The lock is released before TrayChanged, because the layout takes it again.
std::string IconFields(const TrayIcon& icon) {
    char text[96];
    std::snprintf(text, sizeof text, "id=%u window=%s callback=0x%04x flags=0x%x", icon.id,
                  HandleText(icon.window).c_str(), icon.callback, icon.flags);
    return text;
}

// The window work after a change: at once on the shell's thread, else
// handed to it.
void TrayChanged(Shell& s) {
    // Call this without holding s.trayLock. Another thread posts rather than sends, so it doesn't
    // wait for the shell's thread.
    if (GetCurrentThreadId() == s.uiThread) {
        LayoutTaskbar(s);
    } else {
        PostMessageA(s.taskbar, kMsgTrayChanged, 0, 0);
    }
}

// Adds an icon or replaces the one with the same window and id. Returns 1 when accepted and 0 when
// refused.
std::int32_t AddIcon(Shell& s, const tw::TrayIconRecord* record) {
    if (record == nullptr) {
        hostlog::Line("tray add without a record -> refused");
        return 0;
    }
    // A longer record passes, and just the fields known here are read from it.
    if (record->size < sizeof(tw::TrayIconRecord)) {
        hostlog::Line("tray add size=%u -> refused: the record is shorter than %u bytes",
                      record->size, unsigned{sizeof(tw::TrayIconRecord)});
        return 0;
    }
    TrayIcon icon;
    icon.window = static_cast<HWND>(record->window);
    icon.id = record->id;
    icon.flags = record->flags;
    icon.callback = record->callbackMessage;
    if ((icon.flags & NIF_TIP) != 0) {
        // Looks at one byte less than the field holds, so a tip without a terminator is cut there.
        // The terminator isn't copied: the text ends properly because icon.tip is expected to
        // start zeroed.
        const size_t length = strnlen(record->tip, sizeof record->tip - 1);
        std::memcpy(icon.tip, record->tip, length);
    }
    const std::string fields = IconFields(icon) + " tip=" + hostlog::Quote(icon.tip);
    if (!IsWindow(icon.window)) {
        hostlog::Line("tray add %s -> refused: not a window", fields.c_str());
        return 0;
    }
    // A copy lets the plugin destroy its own icon after the call. It is made after the window
    // check, so the refusals above have no handle to free.
    if ((icon.flags & NIF_ICON) != 0 && record->icon != nullptr) {
        icon.icon = CopyIcon(static_cast<HICON>(record->icon));
    }
    bool replaced = false;
    {
        std::lock_guard<std::mutex> hold(s.trayLock);
        // Window and id together name an icon, so two windows may use the same id.
        auto same = std::find_if(s.tray.begin(), s.tray.end(), [&](const TrayIcon& t) {
            return t.window == icon.window && t.id == icon.id;
        });
        if (same != s.tray.end()) {
            // The old handle is destroyed before the entry is overwritten, or it would leak. The
            // whole entry is replaced, not just the parts its flags name, and it keeps its cell.
            // As this case is tested before the limit, a replacement works in a full tray too.
            if (same->icon != nullptr) {
                DestroyIcon(same->icon);
            }
            *same = icon;
            replaced = true;
        } else if (s.tray.size() >= kMaxTrayIcons) {
            // The copy made above never reached the list, so it is freed here.
            if (icon.icon != nullptr) {
                DestroyIcon(icon.icon);
            }
            hostlog::Line("tray add %s -> refused: the tray is full", fields.c_str());
            return 0;
        } else {
            s.tray.push_back(icon);
        }
        s.counters.trayIcons = static_cast<int>(s.tray.size());
    }
    hostlog::Line("tray add %s -> accepted%s", fields.c_str(),
                  replaced ? " (replaces the icon with this id)" : "");
    TrayChanged(s);
    return 1;
}

// Removes the icon by window and id. The window isn't checked, so an icon whose window is already
// destroyed can still be removed. Returns 0 when nothing matches.
std::int32_t DeleteIcon(Shell& s, const tw::TrayIconRecord* record) {
    if (record == nullptr) {
        hostlog::Line("tray delete without a record -> nothing removed");
        return 0;
    }
    const HWND window = static_cast<HWND>(record->window);
    TrayIcon removed;
    bool found = false;
    {
        std::lock_guard<std::mutex> hold(s.trayLock);
        auto same = std::find_if(s.tray.begin(), s.tray.end(), [&](const TrayIcon& t) {
            return t.window == window && t.id == record->id;
        });
        if (same != s.tray.end()) {
            // Copied for the log line after the lock is released. Its icon handle is destroyed
            // just below and must not be used from this copy.
            removed = *same;
            found = true;
            if (same->icon != nullptr) {
                DestroyIcon(same->icon);
            }
            s.tray.erase(same);
        }
        s.counters.trayIcons = static_cast<int>(s.tray.size());
    }
    if (!found) {
        hostlog::Line("tray delete id=%u window=%s -> no such icon", record->id,
                      HandleText(window).c_str());
        return 0;
    }
    hostlog::Line("tray delete %s tip=%s -> removed", IconFields(removed).c_str(),
                  hostlog::Quote(removed.tip).c_str());
    TrayChanged(s);
    return 1;
}

// The tooltip control knows a tool by its window and id, so deleting has to use the same pair as
// adding.
TOOLINFOA TrayTool(Shell& s, UINT id) {
    TOOLINFOA tool = {};
    // The size without the last reserved field, which common controls before version 6 also
    // accept.
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = s.taskbar;
    tool.uId = id;
    return tool;
}

} // namespace

// Entry point for plugins. Without an active shell the answer is 0, the same as a refusal.
std::int32_t __stdcall TrayAddCallback(tw::TrayIconRecord* record) noexcept {
    Shell* s = ActiveShell();
    return s != nullptr ? AddIcon(*s, record) : 0;
}

std::int32_t __stdcall TrayDeleteCallback(tw::TrayIconRecord* record) noexcept {
    Shell* s = ActiveShell();
    return s != nullptr ? DeleteIcon(*s, record) : 0;
}

// The tooltip's tools follow the icons: tool n + 1 covers icon n's cell.
void SyncTray(Shell& s) {
    if (s.tip == nullptr) {
        return;
    }
    // Uses the count from the previous sync, so it must run before s.trayTools changes. When three
    // icons become two, tools 1 to 3 are deleted and 1 and 2 added again.
    for (int id = 1; id <= s.trayTools; ++id) {
        TOOLINFOA tool = TrayTool(s, static_cast<UINT>(id));
        SendMessageA(s.tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // The texts are copied out so that no message is sent to the tooltip window while the lock is
    // held.
    std::vector<std::string> tips;
    {
        std::lock_guard<std::mutex> hold(s.trayLock);
        for (const TrayIcon& icon : s.tray) {
            tips.push_back(icon.tip);
        }
    }
    const bool vertical = IsVertical(s.options.taskbarEdge);
    s.trayTools = static_cast<int>(tips.size());
    for (size_t i = 0; i < tips.size(); ++i) {
        TOOLINFOA tool = TrayTool(s, static_cast<UINT>(i + 1));
        const Box cell = TrayCell(s.areas.tray, vertical, static_cast<int>(i));
        // The tooltip watches the taskbar's mouse messages by itself, so the taskbar's window
        // procedure doesn't have to relay them.
        tool.uFlags = TTF_SUBCLASS;
        tool.rect = {cell.left, cell.top, cell.right, cell.bottom};
        tool.lpszText = tips[i].data();
        SendMessageA(s.tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void PaintTray(Shell& s, HDC dc) {
    const bool vertical = IsVertical(s.options.taskbarEdge);
    // Held while drawing, so another thread can't destroy an icon handle in use here.
    std::lock_guard<std::mutex> hold(s.trayLock);
    for (size_t i = 0; i < s.tray.size(); ++i) {
        // An entry without an icon keeps its cell, which stays blank, and the later icons don't
        // move up.
        if (s.tray[i].icon == nullptr) {
            continue;
        }
        const Box place = IconInCell(TrayCell(s.areas.tray, vertical, static_cast<int>(i)));
        DrawIconEx(dc, place.left, place.top, s.tray[i].icon, kIconSize, kIconSize, 0, nullptr,
                   DI_NORMAL);
    }
}

// Returns true when the point lies in an icon's cell, even if no message goes out, so the caller
// doesn't treat the click as one on the bare bar.
bool ForwardTrayMouse(Shell& s, UINT message, int x, int y) {
    const bool vertical = IsVertical(s.options.taskbarEdge);
    TrayIcon hit;
    bool found = false;
    bool dead = false;
    {
        std::lock_guard<std::mutex> hold(s.trayLock);
        for (size_t i = 0; i < s.tray.size() && !found; ++i) {
            if (TrayCell(s.areas.tray, vertical, static_cast<int>(i)).Contains(x, y)) {
                // Works on a copy from here on: the cleanup below locks s.trayLock itself.
                hit = s.tray[i];
                found = true;
            }
        }
    }
    if (!found) {
        return false;
    }
    dead = !IsWindow(hit.window);
    if (dead) {
        // The icon's window is gone without removing it.
        RemoveDeadTrayIcons(s);
        return true;
    }
    if ((hit.flags & NIF_MESSAGE) != 0) {
        // The id goes in wParam and the mouse message in lParam, as in the classic
        // Shell_NotifyIcon callback. Posting keeps a busy plugin from holding up the taskbar.
        PostMessageA(hit.window, hit.callback, hit.id, static_cast<LPARAM>(message));
        // Moves come in a steady stream and would fill the log.
        if (message != WM_MOUSEMOVE) {
            hostlog::Line("tray mouse %s on id=%u -> message 0x%04x to %s",
                          MouseMessageText(message).c_str(), hit.id, hit.callback,
                          HandleText(hit.window).c_str());
        }
    }
    return true;
}

// Drops every icon whose window no longer exists, then starts a single layout if there were any.
void RemoveDeadTrayIcons(Shell& s) {
    std::vector<TrayIcon> dead;
    {
        std::lock_guard<std::mutex> hold(s.trayLock);
        for (auto icon = s.tray.begin(); icon != s.tray.end();) {
            if (IsWindow(icon->window)) {
                ++icon;
                continue;
            }
            dead.push_back(*icon);
            if (icon->icon != nullptr) {
                DestroyIcon(icon->icon);
            }
            // erase returns the next entry, so the loop must not step forward here as well.
            icon = s.tray.erase(icon);
        }
        s.counters.trayIcons = static_cast<int>(s.tray.size());
    }
    // Logged after the lock is released. The copies still carry their destroyed icon handles, but
    // the log reads just the other fields.
    for (const TrayIcon& icon : dead) {
        hostlog::Line("tray icon %s tip=%s removed: its window is gone", IconFields(icon).c_str(),
                      hostlog::Quote(icon.tip).c_str());
    }
    if (!dead.empty()) {
        TrayChanged(s);
    }
}

// Frees the handles and empties the list without a layout, so the tooltip's tools and the painted
// bar stay as they were.
void ClearTray(Shell& s) {
    std::lock_guard<std::mutex> hold(s.trayLock);
    for (const TrayIcon& icon : s.tray) {
        if (icon.icon != nullptr) {
            DestroyIcon(icon.icon);
        }
    }
    s.tray.clear();
    s.counters.trayIcons = 0;
}

// Gives the cell of an icon in screen coordinates. On false, *screen is left unchanged.
bool TrayIconRect(Shell* shell, HWND window, UINT id, RECT* screen) {
    if (shell == nullptr || screen == nullptr) {
        return false;
    }
    std::lock_guard<std::mutex> hold(shell->trayLock);
    for (size_t i = 0; i < shell->tray.size(); ++i) {
        if (shell->tray[i].window == window && shell->tray[i].id == id) {
            const Box cell = TrayCell(shell->areas.tray, IsVertical(shell->options.taskbarEdge),
                                      static_cast<int>(i));
            *screen = {cell.left, cell.top, cell.right, cell.bottom};
            MapWindowPoints(shell->taskbar, nullptr, reinterpret_cast<POINT*>(screen), 2);
            return true;
        }
    }
    return false;
}

// Posts a mouse message to the taskbar at the middle of an icon's cell, so it takes the same path
// as a real click: TaskbarWindowProc, then ForwardTrayMouse. True means it was queued, not that
// the icon's window has received it.
bool PostTrayMouse(Shell* shell, HWND window, UINT id, UINT mouseMessage) {
    RECT cell;
    if (!TrayIconRect(shell, window, id, &cell)) {
        return false;
    }
    // A cell from 100 to 124 gives 112. The point is then turned from screen into client
    // coordinates, which mouse messages carry.
    POINT middle = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    ScreenToClient(shell->taskbar, &middle);
    // A button-down message reports its own button as held; for the release it is already up, so
    // no flag is set.
    const WPARAM keys = mouseMessage == WM_LBUTTONDOWN   ? MK_LBUTTON
                        : mouseMessage == WM_RBUTTONDOWN ? MK_RBUTTON
                                                         : 0;
    return PostMessageA(shell->taskbar, mouseMessage, keys, MAKELPARAM(middle.x, middle.y)) != 0;
}

} // namespace shell
