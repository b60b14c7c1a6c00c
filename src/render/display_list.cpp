/*
 * Records canvas calls as operations with a bounding rectangle, compares two operations, and plays
 * a range of them back onto a clipped canvas. Recording order is drawing order, so later
 * operations lie over earlier ones. Pictures are kept by pointer and must outlive the list, while
 * text pixels are copied into it. The bounds also carry the size of pictures and text: playback
 * takes it back from them.
 */
#include "render/display_list.h"

#include <algorithm>

#include "config/int_math.h"

namespace tw {

namespace {

// Width 40 at x 10 gives right 50, and playback recovers 40 as 50 - 10. The sum saturates so that
// a huge size cannot wrap round to a negative edge.
HostRect At(int x, int y, int width, int height) {
    return {x, y, SaturatingAdd(x, width), SaturatingAdd(y, height)};
}

// Records at different addresses match when their handles, bits, size and kind agree. A picture
// repainted in place under the same handles therefore still counts as the same.
bool SamePicture(const HostPicture* a, const HostPicture* b) {
    if (a == nullptr || b == nullptr)
        return a == b;
    return a->bitmap == b->bitmap && a->mask == b->mask && a->bits == b->bits &&
           a->width == b->width && a->height == b->height && a->kind == b->kind;
}

} // namespace

// The pixel vectors come last, so their contents are compared just when everything else agrees.
bool SameDrawing(const DrawOp& a, const DrawOp& b) {
    return a.kind == b.kind && SamePicture(a.picture, b.picture) &&
           a.bounds.left == b.bounds.left && a.bounds.top == b.bounds.top &&
           a.bounds.right == b.bounds.right && a.bounds.bottom == b.bounds.bottom &&
           a.cell == b.cell && a.cellWidth == b.cellWidth && a.fill == b.fill &&
           a.outline == b.outline && a.pixels == b.pixels;
}

void DisplayList::DrawPicture(const HostPicture& picture, int x, int y) {
    DrawOp op;
    op.kind = DrawKind::Picture;
    op.picture = &picture;
    op.bounds = At(x, y, picture.width, picture.height);
    ops.push_back(std::move(op));
}

void DisplayList::DrawPictureCell(const HostPicture& picture, int x, int y, int cell,
                                  int cellWidth) {
    DrawOp op;
    op.kind = DrawKind::Cell;
    op.picture = &picture;
    // The bounds cover one cell, not the whole strip.
    op.bounds = At(x, y, cellWidth, picture.height);
    op.cell = cell;
    op.cellWidth = cellWidth;
    ops.push_back(std::move(op));
}

void DisplayList::DrawStretched(const HostPicture& picture, int x, int y, int width, int height) {
    DrawOp op;
    op.kind = DrawKind::Stretched;
    op.picture = &picture;
    op.bounds = At(x, y, width, height);
    ops.push_back(std::move(op));
}

void DisplayList::Rectangle(const HostRect& rect, std::uint32_t fill, std::uint32_t outline) {
    DrawOp op;
    op.kind = DrawKind::Rectangle;
    op.bounds = rect;
    op.fill = fill;
    op.outline = outline;
    ops.push_back(std::move(op));
}

void DisplayList::FillRect(const HostRect& rect, std::uint32_t colour) {
    DrawOp op;
    op.kind = DrawKind::Fill;
    op.bounds = rect;
    op.fill = colour;
    ops.push_back(std::move(op));
}

void DisplayList::DrawAlphaPixels(const Pixel* pixels, int width, int height, int x, int y) {
    DrawOp op;
    op.kind = DrawKind::AlphaPixels;
    op.bounds = At(x, y, width, height);
    if (width > 0 && height > 0 && pixels != nullptr)
        op.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) *
                                              static_cast<std::size_t>(height));
    ops.push_back(std::move(op));
}

// Rectangles that do not meet give crossed edges: {0,0,10,10} and {20,0,30,10} yield {20,0,10,10},
// which IsEmpty reports as empty.
HostRect Intersection(const HostRect& a, const HostRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const HostRect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// Without the empty checks, {0,0,0,0} joined with {50,50,60,60} would grow to {0,0,60,60}. Two
// empty rectangles give `b`.
HostRect UnionOf(const HostRect& a, const HostRect& b) {
    if (IsEmpty(a))
        return b;
    if (IsEmpty(b))
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

void PlayOps(const std::vector<DrawOp>& ops, std::size_t from, std::size_t to, const HostRect& clip,
             ClippedCanvas& canvas) {
    to = std::min(to, ops.size());
    bool clipped = false;
    for (std::size_t i = from; i < to; ++i) {
        const DrawOp& op = ops[i];
        // This also drops operations whose own bounds are empty, so zero or negative sizes do not
        // reach the canvas.
        if (IsEmpty(Intersection(op.bounds, clip)))
            continue;
        // The clip is the same for the whole run, so it is set once, before the first operation
        // that meets it; if none does, the canvas is left untouched.
        if (!clipped) {
            canvas.SetClip(clip);
            clipped = true;
        }
        const int x = op.bounds.left;
        const int y = op.bounds.top;
        switch (op.kind) {
            case DrawKind::Picture: canvas.DrawPicture(*op.picture, x, y); break;
            case DrawKind::Cell:
                canvas.DrawPictureCell(*op.picture, x, y, op.cell, op.cellWidth);
                break;
            case DrawKind::Stretched:
                canvas.DrawStretched(*op.picture, x, y, op.bounds.right - x, op.bounds.bottom - y);
                break;
            case DrawKind::Rectangle: canvas.Rectangle(op.bounds, op.fill, op.outline); break;
            case DrawKind::Fill: canvas.FillRect(op.bounds, op.fill); break;
            case DrawKind::AlphaPixels:
                canvas.DrawAlphaPixels(op.pixels.empty() ? nullptr : op.pixels.data(),
                                       op.bounds.right - x, op.bounds.bottom - y, x, y);
                break;
        }
    }
}

} // namespace tw
