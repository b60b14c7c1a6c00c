#pragma once
// The one bitmap layout the host draws in: 32 bits a pixel, rows from the bottom up as GDI's
// own DIBs are, or from the top down where a reader wants the screen's order. Shared by
// starter.dll, drawpng.dll, the shell and the tests of the host.
#include <windows.h>

namespace host {

enum class DibRows { BottomUp, TopDown };

inline BITMAPINFO DibInfo32(int width, int height, DibRows rows = DibRows::BottomUp) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = rows == DibRows::BottomUp ? height : -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A DIB section of that layout; `bits` receives its pixels. Null, with `bits` null, when it
// cannot be made.
inline HBITMAP CreateDib32(int width, int height, void** bits, DibRows rows = DibRows::BottomUp) {
    *bits = nullptr;
    const BITMAPINFO info = DibInfo32(width, height, rows);
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
    if (bitmap != nullptr && *bits == nullptr) {
        DeleteObject(bitmap);
        bitmap = nullptr;
    }
    if (bitmap == nullptr) {
        *bits = nullptr;
    }
    return bitmap;
}

} // namespace host
