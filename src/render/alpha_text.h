// Antialiased text with a soft halo: drawn at three times its size and
// reduced by a 3 x 3 box filter, so it keeps per-pixel alpha on any face.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/canvas_port.h"

namespace tw {

struct AlphaBitmap {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels; // straight alpha, bottom-up
};

// Reduces a big white-on-black rendering (only the first byte of each pixel
// is read) to the small bitmap: colour A (COLORREF) with the block's
// coverage as alpha, and, with the halo, colour B a quarter as strong one
// screen row lower and two pixels to the right.
AlphaBitmap ReduceTextBitmap(const Pixel* big, int bigWidth, int bigHeight, std::uint32_t colourA,
                             std::uint32_t colourB, bool halo);

void DrawAlphaText(Canvas& canvas, TextRasterizer& text, int centreX, int centreY,
                   const std::string& line, const HostFont& tripledFont, bool halo,
                   std::uint32_t colourA, std::uint32_t colourB, unsigned flags);

// The shadow pass (at x + depth, y + depth, with the halo) and the text pass.
void DrawShadowedText(Canvas& canvas, TextRasterizer& text, int x, int y, const std::string& line,
                      const HostFont& tripledFont, bool shadow, std::uint32_t textColour,
                      std::uint32_t shadowColour, int depth);

} // namespace tw
