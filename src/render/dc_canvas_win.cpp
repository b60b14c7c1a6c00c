/*
 * Draws pictures, cells, text pixels and rectangles on a device context by one of two routes. When
 * the constructor finds a bottom-up 32-bit DIB section selected, premultiplied pictures and text
 * are blended in its memory; the rest goes through GDI. Both routes obey the same clip once
 * SetClip has given one. Brushes and pens are looked up by colour in one list that mixes lent
 * handles with those made here, and the destructor deletes the latter.
 */
#include "render/dc_canvas_win.h"

#include <cstring>

#include "drawpng.h"
#include "st_api.h"
#include "render/gdi_counted_win.h"
#include "render/picture_cell_win.h"

namespace tw {

DcCanvas::DcCanvas(HDC dc, GdiLedger& ledger, HostValue stretchContext, HostPicture* stretchWork,
                   StretchCache* cache)
    : dc_(dc), ledger_(ledger), stretchContext_(stretchContext), stretchWork_(stretchWork),
      cache_(cache) {
    DIBSECTION dib = {};
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    // GetObject returns the size of a DIBSECTION only for a DIB section; for another bitmap
    // target_ gets no pixels and drawing falls back to GDI.
    if (bitmap != nullptr && GetObjectA(bitmap, sizeof dib, &dib) == sizeof dib &&
        dib.dsBm.bmBitsPixel == 32 && dib.dsBm.bmBits != nullptr && dib.dsBmih.biHeight > 0)
        target_ = {static_cast<Pixel*>(dib.dsBm.bmBits), dib.dsBm.bmWidth, dib.dsBm.bmHeight};
}

template <typename Draw>
void DcCanvas::Gdi(Draw&& draw) {
    if (!clipped_) {
        draw();
        return;
    }
    // IntersectClipRect can only shrink the region, so without the save and restore one drawing's
    // clip would narrow the next.
    const int saved = SaveDC(dc_);
    IntersectClipRect(dc_, clip_.left, clip_.top, clip_.right, clip_.bottom);
    draw();
    RestoreDC(dc_, saved);
}

void DcCanvas::SetClip(const HostRect& clip) {
    clip_ = clip;
    clipped_ = true;
}

bool DcCanvas::Blendable(const HostPicture& p) const {
    return target_.pixels != nullptr && p.kind == kPictureAlpha && p.mask == nullptr &&
           p.bits != nullptr && p.width > 0 && p.height > 0;
}

DcCanvas::~DcCanvas() {
    for (const Tool& t : tools_) {
        if (t.owned)
            CountedDeleteTool(ledger_, t.handle);
    }
}

void DcCanvas::LendBrush(HBRUSH brush, COLORREF colour) {
    if (brush != nullptr)
        tools_.push_back({brush, colour, false, false});
}

void DcCanvas::LendPen(HPEN pen, COLORREF colour) {
    if (pen != nullptr)
        tools_.push_back({pen, colour, false, true});
}

// A lent tool is found here if it was lent before the first drawing in its colour. A failed
// creation is not remembered, so the next call tries again.
HGDIOBJ DcCanvas::ToolFor(COLORREF colour, bool pen) {
    for (const Tool& t : tools_) {
        if (t.pen == pen && t.colour == colour)
            return t.handle;
    }
    HGDIOBJ made = pen ? static_cast<HGDIOBJ>(CountedPen(ledger_, colour))
                       : static_cast<HGDIOBJ>(CountedBrush(ledger_, colour));
    if (made != nullptr)
        tools_.push_back({made, colour, true, pen});
    return made;
}

void DcCanvas::DrawPicture(const HostPicture& picture, int x, int y) {
    if (!Blendable(picture)) {
        Gdi([&] { ::DrawPicture(dc_, dc_, x, y, &picture); });
        return;
    }
    // GDI batches its calls; pending ones must reach the bitmap before its memory is touched
    // directly.
    GdiFlush();
    BlendPremultiplied(target_, x, y,
                       {static_cast<const Pixel*>(picture.bits), picture.width, picture.height}, 0,
                       picture.width, Clip());
}

void DcCanvas::DrawPictureCell(const HostPicture& picture, int x, int y, int cell, int cellWidth) {
    if (!Blendable(picture) || cellWidth <= 0) {
        Gdi([&] { DrawPictureCellOn(dc_, ledger_, picture, x, y, cell, cellWidth); });
        return;
    }
    GdiFlush();
    // Cell 3 of width 20 starts at source column 60.
    BlendPremultiplied(target_, x, y,
                       {static_cast<const Pixel*>(picture.bits), picture.width, picture.height},
                       cell * cellWidth, cellWidth, Clip());
}

// A failed stretch draws nothing and clears its key, so that record is not taken for a match
// later.
void DcCanvas::DrawStretched(const HostPicture& picture, int x, int y, int width, int height) {
    if (stretchWork_ == nullptr || width <= 0 || height <= 0)
        return;
    HostPicture* work = stretchWork_;
    if (cache_ != nullptr) {
        HostPicture* records[2] = {stretchWork_, &cache_->spare};
        const StretchKey key{picture.bitmap, width, height};
        int slot = key == cache_->keys[0] ? 0 : key == cache_->keys[1] ? 1 : -1;
        if (slot < 0) {
            // On a miss the two records are replaced in turn: with next at 0, one new key goes to
            // record 0, the following one to record 1, and a third overwrites record 0.
            slot = cache_->next;
            cache_->next = 1 - slot;
            cache_->keys[slot] = key;
        }
        work = records[slot];
    }
    // Cheap when the record already holds this size.
    if (StretchSkin(stretchContext_, work, &picture, width, height))
        DrawPicture(*work, x, y);
    else if (cache_ != nullptr)
        cache_->keys[work == stretchWork_ ? 0 : 1] = {};
}

void DcCanvas::Rectangle(const HostRect& r, std::uint32_t fill, std::uint32_t outline) {
    HGDIOBJ brush = ToolFor(fill, false);
    HGDIOBJ pen = ToolFor(outline, true);
    if (brush == nullptr || pen == nullptr)
        return;
    Gdi([&] {
        HGDIOBJ oldBrush = SelectObject(dc_, brush);
        HGDIOBJ oldPen = SelectObject(dc_, pen);
        ::Rectangle(dc_, r.left, r.top, r.right, r.bottom);
        // The old objects go back because a pen or brush must not be deleted while selected, and
        // the destructor deletes the ones made here.
        SelectObject(dc_, oldPen);
        SelectObject(dc_, oldBrush);
    });
}

void DcCanvas::FillRect(const HostRect& r, std::uint32_t colour) {
    HGDIOBJ brush = ToolFor(colour, false);
    if (brush == nullptr)
        return;
    RECT rect = {r.left, r.top, r.right, r.bottom};
    Gdi([&] { ::FillRect(dc_, &rect, static_cast<HBRUSH>(brush)); });
}

void DcCanvas::DrawAlphaPixels(const Pixel* pixels, int width, int height, int x, int y) {
    if (target_.pixels != nullptr) {
        GdiFlush();
        BlendStraight(target_, x, y, {pixels, width, height}, Clip());
        return;
    }
    void* bits = nullptr;
    HBITMAP bitmap = CountedDib(ledger_, width, height, &bits);
    if (bitmap == nullptr)
        return;
    // The caller's pixels have straight alpha and are const, so a temporary copy is premultiplied
    // for the blend.
    std::memcpy(bits, pixels,
                static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    PreAlpha(width, height, bits);
    Gdi([&] { AlphaBlt(dc_, x, y, width, height, bitmap, 0, width, height, bits); });
    CountedDeleteBitmap(ledger_, bitmap);
}

} // namespace tw
