#include "gdi_text_win.h"

#include <windows.h>

#include <cstring>

namespace tw {

namespace {

HFONT FontOf(const HostFont& font) {
    return font.handle != nullptr ? static_cast<HFONT>(font.handle)
                                  : static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
}

} // namespace

TextSize GdiTextRasterizer::Measure(const std::string& text, const HostFont& font, unsigned flags) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FontOf(font));
    RECT r = {0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | flags);
    SelectObject(dc, old);
    DeleteDC(dc);
    return {r.right - r.left, r.bottom - r.top};
}

void GdiTextRasterizer::Render(const std::string& text, const HostFont& font, unsigned flags,
                               Pixel* pixels, int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height; // bottom-up, as the filter expects
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr)
        return;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, FontOf(font));
    std::memset(bits, 0, static_cast<std::size_t>(width) * height * 4);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT r = {0, 0, width, height};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
    GdiFlush();
    std::memcpy(pixels, bits, static_cast<std::size_t>(width) * height * 4);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

} // namespace tw
