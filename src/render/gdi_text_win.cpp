/*
 * Measures text and draws it white through GDI, then hands the pixels to the caller's buffer. With
 * a TextScratch the context and the bitmap live in the scratch and outlast the rasteriser; without
 * one the context is the object's own and Render makes and deletes a bitmap per call. Measure goes
 * through Context in both modes, while Render with a scratch goes to RenderKept, which draws
 * through the surface's own context.
 */
#include "gdi_text_win.h"

#include <algorithm>
#include <cstring>

#include "render/gdi_counted_win.h"

namespace tw {

namespace {

// A host font without a handle falls back to a stock font, which the system owns and which needs
// no deletion.
HFONT FontOf(const HostFont& font) {
    return font.handle != nullptr ? static_cast<HFONT>(font.handle)
                                  : static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
}

} // namespace

void FreeTextScratch(GdiLedger& ledger, TextScratch& scratch) {
    FreeSurface(ledger, scratch.surface);
    CountedDeleteDC(ledger, scratch.dc);
    // Clears the stale handles, so a later Context or RenderKept sees null and makes new objects.
    scratch = TextScratch{};
}

GdiTextRasterizer::~GdiTextRasterizer() {
    // In scratch mode dc_ stays null; the scratch's owner frees its objects.
    CountedDeleteDC(ledger_, dc_);
}

HDC GdiTextRasterizer::Context() {
    if (scratch_ != nullptr) {
        if (scratch_->dc == nullptr)
            scratch_->dc = CountedMemoryDC(ledger_, nullptr);
        return scratch_->dc;
    }
    if (dc_ == nullptr)
        dc_ = CountedMemoryDC(ledger_, nullptr);
    return dc_;
}

// Into the kept bitmap (made larger when the text needs more), cleared
// where the text goes, then copied out row by row.
void GdiTextRasterizer::RenderKept(const std::string& text, HFONT font, unsigned flags,
                                   Pixel* pixels, int width, int height) {
    MemorySurface& kept = scratch_->surface;
    // Each side grows to the larger of old and new: a 200x20 surface asked for 100x30 becomes
    // 200x30.
    if (kept.dc == nullptr || kept.width < width || kept.height < height) {
        const int w = std::max(width, kept.width);
        const int h = std::max(height, kept.height);
        FreeSurface(ledger_, kept);
        if (!MakeSurface(ledger_, kept, nullptr, w, h))
            return;
    }
    // GDI may still hold batched drawing for this bitmap, which must finish before its memory is
    // written directly.
    GdiFlush();
    auto* bits = static_cast<Pixel*>(kept.bits);
    // Row y from the top of a bottom-up bitmap, with the kept width as stride: at a kept height of
    // 30, row 0 starts at pixel 29 * kept.width.
    auto row = [&](int y) {
        return bits + static_cast<std::size_t>(kept.height - 1 - y) * kept.width;
    };
    for (int y = 0; y < height; ++y)
        std::memset(row(y), 0, static_cast<std::size_t>(width) * sizeof(Pixel));
    HGDIOBJ oldFont = SelectObject(kept.dc, font);
    SetBkMode(kept.dc, TRANSPARENT);
    SetTextColor(kept.dc, RGB(255, 255, 255));
    RECT r = {0, 0, width, height};
    // The kept bitmap may be larger than this text's area, so the clip stands in for the edges of
    // an exactly sized one, whatever the flags allow.
    const int saved = SaveDC(kept.dc);
    IntersectClipRect(kept.dc, 0, 0, width, height);
    DrawTextA(kept.dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
    RestoreDC(kept.dc, saved);
    SelectObject(kept.dc, oldFont);
    GdiFlush();
    // The output has only width pixels per row, so the rows cannot go in one copy.
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels + static_cast<std::size_t>(height - 1 - y) * width, row(y),
                    static_cast<std::size_t>(width) * sizeof(Pixel));
}

TextSize GdiTextRasterizer::Measure(const std::string& text, const HostFont& font, unsigned flags) {
    HDC dc = Context();
    if (dc == nullptr)
        return {};
    HGDIOBJ old = SelectObject(dc, FontOf(font));
    RECT r = {0, 0, 0, 0};
    // DT_CALCRECT sets the rectangle and draws nothing.
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | flags);
    SelectObject(dc, old);
    return {r.right - r.left, r.bottom - r.top};
}

void GdiTextRasterizer::Render(const std::string& text, const HostFont& font, unsigned flags,
                               Pixel* pixels, int width, int height) {
    if (scratch_ != nullptr) {
        if (width > 0 && height > 0)
            RenderKept(text, FontOf(font), flags, pixels, width, height);
        return;
    }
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
    // The text must have reached the bitmap's memory before it is read.
    GdiFlush();
    std::memcpy(pixels, bits,
                static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // A bitmap still selected into a context cannot be deleted, so the old objects go back first.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    CountedDeleteBitmap(ledger_, bitmap);
}

} // namespace tw
