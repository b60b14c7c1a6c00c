// What only the Win32 side of the face holds: its three GDI objects, made at
// start, the system's layered updates, found at start, and the pictures
// kept from frame to frame.
#pragma once

#include <windows.h>

#include "render/gdi_counted_win.h"
#include "render/gdi_text_win.h"

namespace tw {

using UpdateLayeredWindowFunction = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF,
                                                  BLENDFUNCTION*, DWORD);
using UpdateLayeredIndirectFunction = BOOL(WINAPI*)(HWND, const UPDATELAYEREDWINDOWINFO*);

// The face's pictures kept between frames, made at the first frame and
// freed at the stop: the base picture, the composed face of a painted
// window and the context a layered canvas is drawn through.
struct FaceCacheWin {
    MemorySurface base;     // the backdrop or untouched canvas, with the leading layers
    MemorySurface frame;    // painted windows: the face as last composed
    HDC canvasDc = nullptr; // layered: the canvas picture is selected into it for a frame
    TextScratch text;       // the text line's rasteriser
    RECT backdropPlace{};   // painted windows: where the base's backdrop was taken
    bool sent = false;      // layered: a frame was sent, at this place and alpha
    POINT sentAt{};
    SIZE sentSize{};
    BYTE sentAlpha = 0;
};

struct RenderWin {
    HBRUSH backgroundBrush = nullptr;
    HBRUSH borderBrush = nullptr;
    HPEN borderPen = nullptr;
    UpdateLayeredWindowFunction updateLayered = nullptr;    // null: no layered windows
    UpdateLayeredIndirectFunction updateIndirect = nullptr; // null: every frame sent whole
    FaceCacheWin faceCache;
};

} // namespace tw
