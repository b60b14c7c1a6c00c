/*
 * Reads pointer, Shift and window position into the host's types, and applies the change that
 * NextGhostChange decides.
 */
#include "base/pointer_win.h"

namespace tw {

bool ShiftHeld() {
    // The high bit means the key is down at this moment; the other bits are masked off.
    return (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
}

HostRect WindowRectOf(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return {r.left, r.top, r.right, r.bottom};
}

HostPoint CursorPoint() {
    POINT p = {};
    GetCursorPos(&p);
    return {p.x, p.y};
}

void ApplyGhostChange(HWND window, GhostChange change) {
    if (change == GhostChange::None)
        return;
    // Only one bit is changed in the style read back, so the window's other extended styles
    // survive.
    LONG style = GetWindowLongA(window, GWL_EXSTYLE);
    if (change == GhostChange::MakeSolid)
        style &= ~WS_EX_TRANSPARENT;
    else
        style |= WS_EX_TRANSPARENT;
    SetWindowLongA(window, GWL_EXSTYLE, style);
    InvalidateRect(window, nullptr, FALSE);
}

} // namespace tw
