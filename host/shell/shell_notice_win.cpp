// A small notice beside the tray: what the host has to say about a request
// it does not carry out. It never takes the focus and goes by itself, or on
// a click.
#include "shell_internal.h"

#include <algorithm>

namespace shell {

namespace {

constexpr int kNoticeMargin = 8;
constexpr int kNoticeMaxWidth = 420;

// Made on first use and then kept in the shell, so later calls get the same font for measuring and
// painting.
HFONT NoticeFont(Shell& s) {
    if (s.noticeFont == nullptr) {
        const tw::HostFont& f = s.settings.defaultFont;
        HDC screen = GetDC(nullptr);
        // Points to pixels: size 8 at 96 dots per inch gives 11. The minus sign asks for the
        // height of the characters rather than of the whole line cell.
        const int height = -MulDiv(f.size > 0 ? f.size : 8, GetDeviceCaps(screen, LOGPIXELSY), 72);
        ReleaseDC(nullptr, screen);
        s.noticeFont = CreateFontA(height, 0, 0, 0, f.weight > 0 ? f.weight : FW_NORMAL,
                                   f.italic != 0, (f.flags & 1) != 0, (f.flags & 2) != 0,
                                   static_cast<BYTE>(f.charset), OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, f.face);
    }
    return s.noticeFont;
}

// Uses the font, the wrapping and the prefix rule of PaintNotice; if one of them changes in only
// one place, the text no longer fits its window.
SIZE MeasureNotice(Shell& s, const std::string& text) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, NoticeFont(s));
    RECT r = {0, 0, kNoticeMaxWidth, 0};
    DrawTextA(screen, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    // Margin and a frame one pixel wide on both sides: text of 200 x 26 needs a window of 218 x
    // 44. PaintNotice takes the same 9 pixels off each side again.
    return {r.right + 2 * kNoticeMargin + 2, r.bottom + 2 * kNoticeMargin + 2};
}

// Next to the tray, on the screen's side of the taskbar.
POINT NoticePlace(Shell& s, SIZE size) {
    const RECT tray = TrayArea(&s);
    RECT bar;
    GetWindowRect(s.taskbar, &bar);
    POINT at = {tray.right - size.cx, bar.top - size.cy};
    switch (s.options.taskbarEdge) {
        case kEdgeLeft: at = {bar.right, tray.bottom - size.cy}; break;
        case kEdgeTop: at = {tray.right - size.cx, bar.bottom}; break;
        case kEdgeRight: at = {bar.left - size.cx, tray.bottom - size.cy}; break;
        default: break;
    }
    // Zero is applied last, so a notice larger than the screen keeps its left and top edges
    // visible.
    at.x = std::max(0L, std::min(at.x, static_cast<LONG>(s.screenWidth - size.cx)));
    at.y = std::max(0L, std::min(at.y, static_cast<LONG>(s.screenHeight - size.cy)));
    return at;
}

void PaintNotice(Shell& s, HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT r;
    GetClientRect(window, &r);
    HBRUSH back = CreateSolidBrush(RGB(0xFF, 0xFB, 0xE6));
    FillRect(dc, &r, back);
    DeleteObject(back);
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    char text[1024] = {};
    // The window's own title holds the text, so a repaint needs no other copy; at most 1023 bytes
    // of it are drawn.
    GetWindowTextA(window, text, sizeof text);
    HGDIOBJ old = SelectObject(dc, NoticeFont(s));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0x20, 0x20, 0x20));
    InflateRect(&r, -kNoticeMargin - 1, -kNoticeMargin - 1);
    DrawTextA(dc, text, -1, &r, DT_WORDBREAK | DT_NOPREFIX);
    // The cached font must not stay selected in a context that is about to be given back.
    SelectObject(dc, old);
    EndPaint(window, &paint);
}

} // namespace

// There is one notice window at most. A new text while it is open replaces the old one, moves and
// resizes the window, and starts the waiting time again.
void ShowNotice(Shell& s, const std::string& text) {
    const SIZE size = MeasureNotice(s, text);
    const POINT at = NoticePlace(s, size);
    if (s.notice == nullptr) {
        s.notice = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                                   kNoticeClass, text.c_str(), WS_POPUP, at.x, at.y, size.cx,
                                   size.cy, nullptr, nullptr, s.instance, &s);
        if (s.notice == nullptr) {
            return;
        }
    } else {
        SetWindowTextA(s.notice, text.c_str());
        SetWindowPos(s.notice, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE);
        // A new title alone does not repaint the client area, where this window draws its text.
        InvalidateRect(s.notice, nullptr, TRUE);
    }
    ShowWindow(s.notice, SW_SHOWNOACTIVATE);
    // Setting a timer with the same window and id replaces the running one, so the new text gets
    // its full 8 seconds.
    SetTimer(s.notice, kNoticeTimer, kNoticeMs, nullptr);
    hostlog::Line("shell notice %s", hostlog::Quote(text.c_str()).c_str());
}

LRESULT CALLBACK NoticeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Shell* s = message == WM_NCCREATE ? nullptr : ShellOf(window);
    switch (message) {
        // Goes on to DefWindowProcA, which stores the title that PaintNotice reads and returns the
        // TRUE that creation needs.
        case WM_NCCREATE: StoreShellPointer(window, lParam); break;
        case WM_PAINT:
            if (s != nullptr) {
                PaintNotice(*s, window);
                return 0;
            }
            break;
        case WM_TIMER:
        case WM_LBUTTONUP: DestroyWindow(window); return 0;
        // Keeps a click from activating the window but still delivers it, so WM_LBUTTONUP can
        // close the notice.
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        case WM_DESTROY:
            // Cleared so that the next ShowNotice creates a window instead of using a destroyed
            // one.
            if (s != nullptr && s->notice == window) {
                s->notice = nullptr;
            }
            return 0;
        default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace shell
