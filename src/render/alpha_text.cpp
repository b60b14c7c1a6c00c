/*
 * Draws text with soft edges by rendering it large, averaging 3 x 3 blocks into alpha values and
 * blending the result onto the canvas. DrawShadowedText calls DrawAlphaText once or twice, and
 * that measures, renders, reduces through ReduceTextBitmap and draws. No state is kept between
 * calls, and the buffers last for one call only.
 */
#include "alpha_text.h"

#include "config/int_math.h"

namespace tw {

namespace {

// A COLORREF (0x00BBGGRR) with an alpha, as a DIB pixel (0xAARRGGBB).
Pixel WithAlpha(std::uint32_t colour, std::uint32_t alpha) {
    // Red and blue change places: colour 0x00112233 with alpha 0x80 becomes 0x80332211.
    std::uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    return alpha << 24 | r << 16 | g << 8 | b;
}

std::uint32_t AlphaOf(Pixel p) {
    return p >> 24;
}

} // namespace

AlphaBitmap ReduceTextBitmap(const Pixel* big, int bigWidth, int bigHeight, std::uint32_t colourA,
                             std::uint32_t colourB, bool halo) {
    AlphaBitmap small;
    // The 6 spare pixels leave room for the halo's shift to the right: 30 big pixels give a width
    // of 16, while the last block lands in column 8 and its halo in column 10.
    small.width = bigWidth / 3 + 6;
    small.height = bigHeight / 3 + 6;
    small.pixels.assign(static_cast<std::size_t>(small.width) * small.height, 0);
    // Stopping 4 short keeps each 3 x 3 block inside the big bitmap.
    for (int r = 0; r < bigHeight - 4; r += 3) {
        for (int c = 0; c < bigWidth - 4; c += 3) {
            std::uint32_t sum = 0;
            for (int dy = 0; dy < 3; ++dy) {
                const Pixel* row = big + static_cast<std::size_t>(r + dy) * bigWidth + c;
                sum += (row[0] & 0xFF) + (row[1] & 0xFF) + (row[2] & 0xFF);
            }
            std::uint32_t a = sum / 9;
            int sx = c / 3, sy = r / 3;
            // Rows are bottom-up, so sy - 1 is the lower row on screen. The first three block rows
            // cast no halo; r = 9 is the first, writing to row 2.
            if (halo && r > 8) {
                std::uint32_t q = a / 4;
                Pixel& below =
                    small.pixels[static_cast<std::size_t>(sy - 1) * small.width + sx + 2];
                // The row below is already finished, so the stronger alpha wins: a block of 200
                // casts 50, which replaces an alpha of 30 but leaves one of 120.
                if (AlphaOf(below) < q)
                    below = WithAlpha(colourB, q);
            }
            small.pixels[static_cast<std::size_t>(sy) * small.width + sx] = WithAlpha(colourA, a);
        }
    }
    return small;
}

void DrawAlphaText(Canvas& canvas, TextRasterizer& text, int centreX, int centreY,
                   const std::string& line, const HostFont& tripledFont, bool halo,
                   std::uint32_t colourA, std::uint32_t colourB, unsigned flags) {
    TextSize size = text.Measure(line, tripledFont, flags);
    int bigWidth = size.width + 5;
    int bigHeight = size.height + 5;
    std::vector<Pixel> big(static_cast<std::size_t>(bigWidth) * bigHeight, 0);
    text.Render(line, tripledFont, flags, big.data(), bigWidth, bigHeight);
    AlphaBitmap small = ReduceTextBitmap(big.data(), bigWidth, bigHeight, colourA, colourB, halo);
    // The given point is the centre: a text measured 100 wide gives a big width of 105, a small
    // one of 41, and starts 20 pixels to the left.
    canvas.DrawAlphaPixels(small.pixels.data(), small.width, small.height,
                           SaturatingAdd(centreX, -(small.width / 2)),
                           SaturatingAdd(centreY, -(small.height / 2)));
}

void DrawShadowedText(Canvas& canvas, TextRasterizer& text, int x, int y, const std::string& line,
                      const HostFont& tripledFont, bool shadow, std::uint32_t textColour,
                      std::uint32_t shadowColour, int depth) {
    if (shadow) {
        // kKeyShadowDeep is a stored value like any other: the sums saturate.
        DrawAlphaText(canvas, text, SaturatingAdd(x, depth), SaturatingAdd(y, depth), line,
                      tripledFont, true, shadowColour, shadowColour, 0);
    }
    // Drawn last so that the text covers its shadow.
    DrawAlphaText(canvas, text, x, y, line, tripledFont, false, textColour, 0, 0);
}

} // namespace tw
