/*
 * Wraps the making and freeing of GDI objects so that a ledger counts each success. Failed calls
 * are not counted, so created minus deleted gives the objects still held, provided both ends go
 * through these functions. MakeSurface and FreeSurface build on the single wrappers to pair a
 * memory context with its bitmap.
 */
#include "render/gdi_counted_win.h"

#include <cstring>

namespace tw {

HDC CountedMemoryDC(GdiLedger& ledger, HDC compatibleWith) {
    HDC dc = CreateCompatibleDC(compatibleWith);
    if (dc != nullptr)
        ++ledger.contexts.created;
    return dc;
}

void CountedDeleteDC(GdiLedger& ledger, HDC dc) {
    if (dc != nullptr && DeleteDC(dc))
        ++ledger.contexts.deleted;
}

HDC CountedScreenDC(GdiLedger& ledger) {
    HDC dc = GetDC(nullptr);
    if (dc != nullptr)
        ++ledger.contexts.created;
    return dc;
}

// A context from GetDC must go back through ReleaseDC, not DeleteDC, though both kinds share one
// count.
void CountedReleaseScreenDC(GdiLedger& ledger, HDC dc) {
    if (dc != nullptr && ReleaseDC(nullptr, dc))
        ++ledger.contexts.deleted;
}

HBITMAP CountedDib(GdiLedger& ledger, int width, int height, void** bits) {
    *bits = nullptr;
    if (width <= 0 || height <= 0)
        return nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height; // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
    if (bitmap == nullptr || *bits == nullptr) {
        if (bitmap != nullptr)
            DeleteObject(bitmap);
        *bits = nullptr;
        return nullptr;
    }
    ++ledger.bitmaps.created;
    // At 4 bytes a pixel the rows need no padding: a width of 3 gives 12 bytes, already a multiple
    // of 4.
    std::memset(*bits, 0, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return bitmap;
}

void CountedDeleteBitmap(GdiLedger& ledger, HBITMAP bitmap) {
    if (bitmap != nullptr && DeleteObject(bitmap))
        ++ledger.bitmaps.deleted;
}

HBRUSH CountedBrush(GdiLedger& ledger, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    if (brush != nullptr)
        ++ledger.tools.created;
    return brush;
}

HPEN CountedPen(GdiLedger& ledger, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    if (pen != nullptr)
        ++ledger.tools.created;
    return pen;
}

void CountedDeleteTool(GdiLedger& ledger, HGDIOBJ tool) {
    if (tool != nullptr && DeleteObject(tool))
        ++ledger.tools.deleted;
}

void CountRegionMade(GdiLedger& ledger, HRGN region) {
    if (region != nullptr)
        ++ledger.regions.created;
}

// Nothing is freed here; counting the region as deleted only balances the ledger, since the system
// now owns it.
void CountRegionGivenAway(GdiLedger& ledger, HRGN region) {
    if (region != nullptr)
        ++ledger.regions.deleted;
}

bool MakeSurface(GdiLedger& ledger, MemorySurface& s, HDC compatibleWith, int width, int height) {
    // Whatever s held is overwritten, not freed, so an old surface must go through FreeSurface
    // first.
    s = MemorySurface{};
    s.bitmap = CountedDib(ledger, width, height, &s.bits);
    if (s.bitmap == nullptr)
        return false;
    s.dc = CountedMemoryDC(ledger, compatibleWith);
    if (s.dc == nullptr) {
        CountedDeleteBitmap(ledger, s.bitmap);
        s = MemorySurface{};
        return false;
    }
    // The context's original object is kept because it has to be selected back before the context
    // is deleted.
    s.previous = SelectObject(s.dc, s.bitmap);
    s.width = width;
    s.height = height;
    return true;
}

void FreeSurface(GdiLedger& ledger, MemorySurface& s) {
    if (s.dc != nullptr) {
        // The order matters: DeleteObject fails on a bitmap still selected into a context. An
        // empty surface passes through with nothing freed or counted, so a repeated call does no
        // harm.
        SelectObject(s.dc, s.previous);
        CountedDeleteDC(ledger, s.dc);
    }
    CountedDeleteBitmap(ledger, s.bitmap);
    s = MemorySurface{};
}

} // namespace tw
