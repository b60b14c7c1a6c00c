// The canvas over a device context: pictures through the host's drawing,
// cells and text pixels blended with drawpng, rectangles with the plugin's
// brushes and pen. Everything it makes is counted in the ledger and freed
// by the time it is destroyed.
//
// When the context holds a 32-bit DIB section, pictures with their own
// premultiplied pixels (and the text pixels) are blended straight into it
// in memory: the same arithmetic, without a device context per picture,
// which costs more than the blending itself.
#pragma once

#include <windows.h>

#include <vector>

#include "render/canvas_port.h"
#include "render/display_list.h"
#include "render/gdi_ledger.h"
#include "render/pixel_blend.h"
#include "render/stretch_cache.h"

namespace tw {

class DcCanvas final : public ClippedCanvas {
public:
    // `stretchWork` is the work record stretched pictures are made in (the
    // kerning skin's work copy), with `cache` the second one beside it;
    // without a work record nothing is stretched.
    DcCanvas(HDC dc, GdiLedger& ledger, HostValue stretchContext, HostPicture* stretchWork,
             StretchCache* cache = nullptr);
    ~DcCanvas() override;
    DcCanvas(const DcCanvas&) = delete;
    DcCanvas& operator=(const DcCanvas&) = delete;

    // Brushes and a pen made at start, used for their colours; not freed here.
    void LendBrush(HBRUSH brush, COLORREF colour);
    void LendPen(HPEN pen, COLORREF colour);

    void DrawPicture(const HostPicture& picture, int x, int y) override;
    void DrawPictureCell(const HostPicture& picture, int x, int y, int cell,
                         int cellWidth) override;
    void DrawStretched(const HostPicture& picture, int x, int y, int width, int height) override;
    void Rectangle(const HostRect& rect, std::uint32_t fill, std::uint32_t outline) override;
    void FillRect(const HostRect& rect, std::uint32_t colour) override;
    void DrawAlphaPixels(const Pixel* pixels, int width, int height, int x, int y) override;
    // What is drawn from now on stays inside `clip` (client coordinates).
    void SetClip(const HostRect& clip) override;

private:
    struct Tool {
        HGDIOBJ handle;
        COLORREF colour;
        bool owned;
        bool pen;
    };
    HGDIOBJ ToolFor(COLORREF colour, bool pen);
    // The picture's own premultiplied pixels, when it has them.
    bool Blendable(const HostPicture& picture) const;
    // A drawing through GDI, inside the clip when there is one.
    template <typename Draw>
    void Gdi(Draw&& draw);
    const HostRect* Clip() const { return clipped_ ? &clip_ : nullptr; }

    HDC dc_;
    GdiLedger& ledger_;
    HostValue stretchContext_;
    HostPicture* stretchWork_;
    StretchCache* cache_;
    std::vector<Tool> tools_;
    PixelBuffer target_; // the context's DIB pixels; none: everything goes through GDI
    HostRect clip_{};
    bool clipped_ = false;
};

} // namespace tw
