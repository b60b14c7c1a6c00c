#include "gdi_text_win.h"

#include <cstring>

#include "render/gdi_counted_win.h"

namespace tw {

namespace {

HFONT FontOf(const HostFont& font) {
    return font.handle != nullptr ? static_cast<HFONT>(font.handle)
                                  : static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
}

} // namespace

GdiTextRasterizer::~GdiTextRasterizer() {
    CountedDeleteDC(ledger_, dc_);
}

HDC GdiTextRasterizer::Context() {
    if (dc_ == nullptr)
        dc_ = CountedMemoryDC(ledger_, nullptr);
    return dc_;
}

TextSize GdiTextRasterizer::Measure(const std::string& text, const HostFont& font, unsigned flags) {
    HDC dc = Context();
    if (dc == nullptr)
        return {};
    HGDIOBJ old = SelectObject(dc, FontOf(font));
    RECT r = {0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | flags);
    SelectObject(dc, old);
    return {r.right - r.left, r.bottom - r.top};
}

void GdiTextRasterizer::Render(const std::string& text, const HostFont& font, unsigned flags,
                               Pixel* pixels, int width, int height) {
    HDC dc = Context();
    void* bits = nullptr;
    HBITMAP bitmap = dc != nullptr ? CountedDib(ledger_, width, height, &bits) : nullptr;
    if (bitmap == nullptr)
        return;
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, FontOf(font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT r = {0, 0, width, height};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
    GdiFlush();
    std::memcpy(pixels, bits,
                static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    CountedDeleteBitmap(ledger_, bitmap);
}

} // namespace tw
