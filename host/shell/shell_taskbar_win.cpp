// The taskbar: its place on the screen, its dock area, where the docked
// plugin windows go, and its painting and mouse.
#include "shell_internal.h"

#include <windowsx.h>

#include <algorithm>

#include "shell_names.h"

namespace shell {

namespace {

// Places the taskbar, shares its client area between docked windows and tray icons, paints it and
// routes its mouse. A move, a resize, a dock request, a closed dock window and a tray change all
// lead to LayoutTaskbar, which refills s.areas. Painting and mouse hits then read those boxes, so
// they show the result of the last layout. s.dock is used here without a lock and so belongs to
// the window's thread, while s.tray is counted under s.trayLock.
const COLORREF kBarColour = RGB(0x1F, 0x23, 0x2A);
const COLORREF kBarEdgeColour = RGB(0x4A, 0x52, 0x60);
const COLORREF kTrayColour = RGB(0x14, 0x17, 0x1C);

RECT ToRect(const Box& box) {
    return {box.left, box.top, box.right, box.bottom};
}

// A RECT has the layout of two POINTs, so a count of 2 maps both corners in one call. The null
// target stands for the screen.
RECT ToScreen(HWND window, const Box& box) {
    RECT r = ToRect(box);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// Draws the whole bar into a memory bitmap and copies it over in one step, so the screen shows no
// half-drawn state.
void PaintTaskbar(Shell& s, HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    HDC memory = CreateCompatibleDC(dc);
    // Made from the window's DC: a fresh memory DC holds a monochrome bitmap, and a bitmap
    // compatible with it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    Fill(memory, client, kBarColour);
    // A line along the edge that faces the screen.
    RECT line = client;
    // Cuts the client rectangle down to one pixel. With a client 40 wide on the left edge, left
    // becomes 39 and the line covers column 39. The default case serves the bottom edge.
    switch (s.options.taskbarEdge) {
        case kEdgeLeft: line.left = line.right - 1; break;
        case kEdgeTop: line.top = line.bottom - 1; break;
        case kEdgeRight: line.right = line.left + 1; break;
        default: line.bottom = line.top + 1; break;
    }
    // The tray background goes before the edge line and the icons, or it would paint over them.
    Fill(memory, ToRect(s.areas.tray), kTrayColour);
    Fill(memory, line, kBarEdgeColour);
    PaintTray(s, memory);
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    // A bitmap still selected into a DC can't be deleted, so the old one goes back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(window, &paint);
}

// An icon under the mouse takes the message. The shell's menu opens on a right button release
// elsewhere on the bar.
LRESULT OnTaskbarMouse(Shell& s, HWND window, UINT message, LPARAM lParam) {
    const bool onIcon = ForwardTrayMouse(s, message, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (!onIcon && message == WM_RBUTTONUP) {
        ShowShellMenu(s, window);
    }
    return 0;
}

} // namespace

void PlaceTaskbar(Shell& s) {
    const Box bar = TaskbarBox(s.screenWidth, s.screenHeight, s.options.taskbarEdge,
                               s.options.taskbarThickness);
    // A changed size also brings WM_SIZE and a layout from there. The call below covers a move
    // that keeps the size, such as from the left edge to the right one.
    SetWindowPos(s.taskbar, HWND_TOPMOST, bar.left, bar.top, bar.Width(), bar.Height(),
                 SWP_NOACTIVATE);
    LayoutTaskbar(s);
}

void LayoutTaskbar(Shell& s) {
    if (s.taskbar == nullptr) {
        return;
    }
    RECT client;
    GetClientRect(s.taskbar, &client);
    const bool vertical = IsVertical(s.options.taskbarEdge);
    // The count is taken in its own scope because SyncTray below locks the same mutex, which can't
    // be locked twice by one thread.
    size_t icons = 0;
    {
        std::lock_guard<std::mutex> hold(s.trayLock);
        icons = s.tray.size();
    }
    s.areas = SplitBar(client.right, client.bottom, vertical, static_cast<int>(icons));
    // Windows that were destroyed or moved to another parent leave the list here, before the slots
    // are built, so that slot i and s.dock[i] stay the same item.
    std::erase_if(s.dock, [&](const DockItem& item) {
        return !IsWindow(item.window) || GetParent(item.window) != s.taskbar;
    });
    std::vector<DockSlot> slots;
    for (const DockItem& item : s.dock) {
        // Sizes go in as along the bar, then across it. A window 120 by 30 gives 120, 30 on a
        // horizontal bar and 30, 120 on a vertical one.
        slots.push_back({item.atFarEnd, item.priority, item.serial,
                         vertical ? item.height : item.width, vertical ? item.width : item.height});
    }
    const std::vector<Box> boxes = PlaceDockSlots(s.areas.dock, vertical, slots);
    // Box i is applied to dock item i, so PlaceDockSlots has to answer in the order of its input,
    // whatever order it places them in.
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& box = boxes[i];
        SetWindowPos(s.dock[i].window, nullptr, box.left, box.top, box.Width(), box.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Needs the new s.areas, since the tooltip cells are computed from the tray box.
    SyncTray(s);
    InvalidateRect(s.taskbar, nullptr, FALSE);
}

// Returns 1 when the window is docked and 0 when refused. The window must already be a child of
// this taskbar.
LRESULT OnDockItem(Shell& s, const tw::DockRequest* request) {
    ++s.counters.dockRequests;
    if (request == nullptr) {
        hostlog::Line("host HOST_DOCK_ITEM without a request -> refused");
        return 0;
    }
    // Kept before the checks, so a refused request is recorded too.
    s.counters.lastDock = *request;
    const HWND window = static_cast<HWND>(request->window);
    const tw::HostRect& r = request->rect;
    std::string fields = "window=" + HandleText(request->window) +
                         " taskbar=" + HandleText(request->taskbarWindow) +
                         " rect=" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                         std::to_string(r.right) + "," + std::to_string(r.bottom) +
                         " end=" + std::to_string(request->atEnd) +
                         " field1c=" + std::to_string(request->reserved1c) +
                         " field20=" + std::to_string(request->reserved20) +
                         " priority=" + std::to_string(request->priority);
    if (!IsWindow(window)) {
        hostlog::Line("host HOST_DOCK_ITEM %s -> refused: not a window", fields.c_str());
        return 0;
    }
    if (GetParent(window) != s.taskbar) {
        hostlog::Line("host HOST_DOCK_ITEM %s -> refused: not a child of the taskbar",
                      fields.c_str());
        return 0;
    }
    if (request->taskbarWindow != s.taskbar) {
        fields += " (names another taskbar: docked in this one)";
    }
    // A window that asks again updates its entry and keeps its serial; a new one gets the next
    // serial.
    auto item = std::find_if(s.dock.begin(), s.dock.end(),
                             [&](const DockItem& d) { return d.window == window; });
    if (item == s.dock.end()) {
        s.dock.push_back({});
        item = s.dock.end() - 1;
        item->window = window;
        item->serial = ++s.dockSerial;
    }
    item->atFarEnd = request->atEnd != 0;
    item->priority = request->priority;
    // Just the size of the asked rectangle is used, as the layout picks the position. A reversed
    // one, such as left 100 and right 40, counts as 0 wide.
    item->width = std::max(0, r.right - r.left);
    item->height = std::max(0, r.bottom - r.top);
    LayoutTaskbar(s);
    // Read back from the window after the layout, so the log shows where it really is.
    RECT placed;
    GetWindowRect(window, &placed);
    MapWindowPoints(nullptr, s.taskbar, reinterpret_cast<POINT*>(&placed), 2);
    hostlog::Line("host HOST_DOCK_ITEM %s -> placed at %ld,%ld size %ldx%ld in the taskbar",
                  fields.c_str(), placed.left, placed.top, placed.right - placed.left,
                  placed.bottom - placed.top);
    return 1;
}

// Runs while the child is still being destroyed, when IsWindow can still accept it, so the entry
// is removed by handle. Other children of the bar also report here, and the size check spares them
// a layout.
void ForgetDockedWindow(Shell& s, HWND window) {
    const size_t before = s.dock.size();
    std::erase_if(s.dock, [&](const DockItem& item) { return item.window == window; });
    if (s.dock.size() != before) {
        hostlog::Line("dock window %s closed", HandleText(window).c_str());
        LayoutTaskbar(s);
    }
}

RECT DockArea(Shell* shell) {
    return shell == nullptr ? RECT{} : ToScreen(shell->taskbar, shell->areas.dock);
}

RECT TrayArea(Shell* shell) {
    return shell == nullptr ? RECT{} : ToScreen(shell->taskbar, shell->areas.tray);
}

LRESULT CALLBACK TaskbarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages can arrive before WM_NCCREATE has stored the pointer; those get the default
    // handling.
    Shell* s = message == WM_NCCREATE ? nullptr : ShellOf(window);
    if (s == nullptr && message != WM_NCCREATE) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    switch (message) {
        case WM_NCCREATE: StoreShellPointer(window, lParam); break;
        // Claims the background as erased, because the paint covers the full client area.
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: PaintTaskbar(*s, window); return 0;
        case WM_SIZE: LayoutTaskbar(*s); return 0;
        case kMsgTrayChanged: LayoutTaskbar(*s); return 0;
        case WM_PARENTNOTIFY:
            if (LOWORD(wParam) == WM_DESTROY) {
                ForgetDockedWindow(*s, reinterpret_cast<HWND>(lParam));
            }
            return 0;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK: return OnTaskbarMouse(*s, window, message, lParam);
        // The parent gets WM_DESTROY before its children do. With the list empty, their notices
        // find nothing to remove and start no layout.
        case WM_DESTROY: s->dock.clear(); return 0;
        default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace shell
