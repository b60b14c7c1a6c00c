// Blending premultiplied 32-bit pixels in memory, as AlphaBlend does with
// per-pixel alpha: out = source + target x (255 - source alpha) / 255 on
// every channel. Both buffers are bottom-up, as DIB sections hold them.
#pragma once

#include <cstdint>

#include "render/canvas_port.h"

namespace tw {

struct PixelBuffer {
    Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
};

struct PixelSource {
    const Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
};

// (x + 127) / 255 for 0 <= x <= 255 * 255, without the division.
constexpr std::uint32_t DivideBy255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Blends columns sourceX .. sourceX + width - 1 of the source, all its
// rows, with their top left at (x, y) of the target (y counted from the
// top). Whatever falls outside either buffer, or outside `clip` when one is
// given (target coordinates, top-down), is cut off.
void BlendPremultiplied(PixelBuffer target, int x, int y, PixelSource source, int sourceX,
                        int width, const HostRect* clip = nullptr);

// A masked picture's cell made blendable: alpha 0 where the mask pixel's
// first byte is not 0 (white is transparent), 255 elsewhere, so a picture
// without a mask (all 0) is opaque.
void ApplyMaskAlpha(Pixel* colour, const Pixel* mask, std::size_t count);

// The same for straight-alpha pixels, premultiplied on the way as the
// host's PreAlpha does.
// One pixel of BlendPremultiplied (exposed for its tests).
Pixel BlendPixel(Pixel source, Pixel target);

void BlendStraight(PixelBuffer target, int x, int y, PixelSource source,
                   const HostRect* clip = nullptr);

// The pixels of `rect` (top-down coordinates) from one buffer into another
// of the same size.
void CopyPixels(PixelBuffer target, PixelSource source, const HostRect& rect);

} // namespace tw
