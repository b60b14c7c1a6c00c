#include "render/dc_canvas_win.h"

#include <cstring>

#include "frame/drawpng.h"
#include "frame/st_api.h"
#include "render/gdi_counted_win.h"
#include "render/picture_cell_win.h"

namespace tw {

DcCanvas::DcCanvas(HDC dc, GdiLedger& ledger, HostValue stretchContext, HostPicture* stretchWork)
    : dc_(dc), ledger_(ledger), stretchContext_(stretchContext), stretchWork_(stretchWork) {}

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
    ::DrawPicture(dc_, dc_, x, y, &picture);
}

void DcCanvas::DrawPictureCell(const HostPicture& picture, int x, int y, int cell, int cellWidth) {
    DrawPictureCellOn(dc_, ledger_, picture, x, y, cell, cellWidth);
}

void DcCanvas::DrawStretched(const HostPicture& picture, int x, int y, int width, int height) {
    if (stretchWork_ == nullptr || width <= 0 || height <= 0)
        return;
    if (StretchSkin(stretchContext_, stretchWork_, &picture, width, height))
        ::DrawPicture(dc_, dc_, x, y, stretchWork_);
}

void DcCanvas::Rectangle(const HostRect& r, std::uint32_t fill, std::uint32_t outline) {
    HGDIOBJ brush = ToolFor(fill, false);
    HGDIOBJ pen = ToolFor(outline, true);
    if (brush == nullptr || pen == nullptr)
        return;
    HGDIOBJ oldBrush = SelectObject(dc_, brush);
    HGDIOBJ oldPen = SelectObject(dc_, pen);
    ::Rectangle(dc_, r.left, r.top, r.right, r.bottom);
    SelectObject(dc_, oldPen);
    SelectObject(dc_, oldBrush);
}

void DcCanvas::FillRect(const HostRect& r, std::uint32_t colour) {
    HGDIOBJ brush = ToolFor(colour, false);
    if (brush == nullptr)
        return;
    RECT rect = {r.left, r.top, r.right, r.bottom};
    ::FillRect(dc_, &rect, static_cast<HBRUSH>(brush));
}

void DcCanvas::DrawAlphaPixels(const Pixel* pixels, int width, int height, int x, int y) {
    void* bits = nullptr;
    HBITMAP bitmap = CountedDib(ledger_, width, height, &bits);
    if (bitmap == nullptr)
        return;
    std::memcpy(bits, pixels,
                static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    PreAlpha(width, height, bits);
    AlphaBlt(dc_, x, y, width, height, bitmap, 0, width, height, bits);
    CountedDeleteBitmap(ledger_, bitmap);
}

} // namespace tw
