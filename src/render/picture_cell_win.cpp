/*
 * Draws one cell of a picture strip onto a device context. A picture with pixels and no mask is
 * blended directly from the strip. Otherwise the cell and its mask are copied into two temporary
 * surfaces, the mask is turned into alpha, and the premultiplied result is blended.
 */
#include "render/picture_cell_win.h"

#include <cstdint>

#include "drawpng.h"
#include "render/gdi_counted_win.h"
#include "render/pixel_blend.h"

namespace tw {

namespace {

// Copies the cell of `source` into the surface.
void CopyCell(GdiLedger& ledger, HDC into, HBITMAP source, int sourceX, int width, int height) {
    HDC from = CountedMemoryDC(ledger, into);
    if (from == nullptr)
        return;
    HGDIOBJ old = SelectObject(from, source);
    BitBlt(into, 0, 0, width, height, from, sourceX, 0, SRCCOPY);
    SelectObject(from, old);
    CountedDeleteDC(ledger, from);
}

} // namespace

void DrawPictureCellOn(HDC dc, GdiLedger& ledger, const HostPicture& p, int x, int y, int cell,
                       int cellWidth) {
    if (p.kind == kPictureNone || p.bitmap == nullptr || cellWidth <= 0 || p.height <= 0)
        return;
    const int sourceX = cell * cellWidth;
    // A cell that is not wholly inside the strip is not drawn: with 10-pixel cells in a 100-pixel
    // strip, cell 10 would end at 110.
    if (sourceX < 0 || sourceX + cellWidth > p.width)
        return;
    auto* bitmap = static_cast<HBITMAP>(p.bitmap);
    if (p.mask == nullptr && p.bits != nullptr) {
        AlphaBlt(dc, x, y, cellWidth, p.height, bitmap, sourceX, p.width, p.height, p.bits);
        return;
    }

    MemorySurface colour, mask;
    if (!MakeSurface(ledger, colour, dc, cellWidth, p.height))
        return;
    if (!MakeSurface(ledger, mask, dc, cellWidth, p.height)) {
        FreeSurface(ledger, colour);
        return;
    }
    CopyCell(ledger, colour.dc, bitmap, sourceX, cellWidth, p.height);
    // Without a mask nothing is copied here; ApplyMaskAlpha reads zero mask pixels as opaque.
    if (p.mask != nullptr)
        CopyCell(ledger, mask.dc, static_cast<HBITMAP>(p.mask), sourceX, cellWidth, p.height);
    // The copies must have reached both bitmaps before their memory is used directly.
    GdiFlush();
    ApplyMaskAlpha(static_cast<Pixel*>(colour.bits), static_cast<const Pixel*>(mask.bits),
                   static_cast<std::size_t>(cellWidth) * static_cast<std::size_t>(p.height));
    FreeSurface(ledger, mask);
    // The colour bitmap must not stay selected while it is blended.
    HBITMAP cellBitmap = colour.bitmap;
    // The pixel memory belongs to the bitmap, not the context, so this pointer outlives the
    // context and lasts until the bitmap is deleted after the blend.
    void* cellBits = colour.bits;
    SelectObject(colour.dc, colour.previous);
    CountedDeleteDC(ledger, colour.dc);
    PreAlpha(cellWidth, p.height, cellBits);
    AlphaBlt(dc, x, y, cellWidth, p.height, cellBitmap, 0, cellWidth, p.height, cellBits);
    CountedDeleteBitmap(ledger, cellBitmap);
}

} // namespace tw
