// What only the Win32 side of the face holds: its three GDI objects, made at
// start, and the system's layered update, found at start.
#pragma once

#include <windows.h>

namespace tw {

using UpdateLayeredWindowFunction = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF,
                                                  BLENDFUNCTION*, DWORD);

struct RenderWin {
    HBRUSH backgroundBrush = nullptr;
    HBRUSH borderBrush = nullptr;
    HPEN borderPen = nullptr;
    UpdateLayeredWindowFunction updateLayered = nullptr; // null: no layered windows
};

} // namespace tw
