// A frame of the face as a list of canvas operations, recorded instead of
// drawn: two frames' lists say which parts of the face changed, and a list
// is played back onto a real canvas, whole or within a rectangle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/canvas_port.h"

namespace tw {

enum class DrawKind : std::uint8_t { Picture, Cell, Stretched, Rectangle, Fill, AlphaPixels };

struct DrawOp {
    DrawKind kind = DrawKind::Picture;
    const HostPicture* picture = nullptr; // the skin's own record, stable for the run
    HostRect bounds{};                    // what the operation may touch
    int cell = 0;
    int cellWidth = 0;
    std::uint32_t fill = 0;
    std::uint32_t outline = 0;
    std::vector<Pixel> pixels; // straight alpha, bottom-up (text)
};

// Equal operations draw the same pixels over the same pixels: the same kind,
// picture (by its bitmap, bits and size), place, cell, colours and pixels.
bool SameDrawing(const DrawOp& a, const DrawOp& b);

class DisplayList final : public Canvas {
public:
    void DrawPicture(const HostPicture& picture, int x, int y) override;
    void DrawPictureCell(const HostPicture& picture, int x, int y, int cell,
                         int cellWidth) override;
    void DrawStretched(const HostPicture& picture, int x, int y, int width, int height) override;
    void Rectangle(const HostRect& rect, std::uint32_t fill, std::uint32_t outline) override;
    void FillRect(const HostRect& rect, std::uint32_t colour) override;
    void DrawAlphaPixels(const Pixel* pixels, int width, int height, int x, int y) override;

    std::vector<DrawOp> ops;
};

// The rectangles' common part; empty (right <= left or bottom <= top) when none.
HostRect Intersection(const HostRect& a, const HostRect& b);
bool IsEmpty(const HostRect& r);
HostRect UnionOf(const HostRect& a, const HostRect& b); // an empty one counts for nothing

// Plays ops[from, to) onto the canvas, each only where it meets `clip`
// (the canvas is told the clip before each operation that meets it).
class ClippedCanvas : public Canvas {
public:
    // Only the operations after this call draw, and only inside `clip`.
    virtual void SetClip(const HostRect& clip) = 0;
};
void PlayOps(const std::vector<DrawOp>& ops, std::size_t from, std::size_t to, const HostRect& clip,
             ClippedCanvas& canvas);

} // namespace tw
