#pragma once
// The one bitmap layout the host's DLLs draw in: 32 bits a pixel, rows from
// the bottom up, as GDI's own DIBs are.
#include <windows.h>

namespace host {

inline BITMAPINFO BottomUpInfo32(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height; // positive: bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

} // namespace host
