// Antialiased text with a soft halo: drawn at three times its size and
// reduced by a 3 x 3 box filter, so it keeps per-pixel alpha on any face.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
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

// The reduction in two steps: each 3 x 3 block's coverage, which depends
// only on the text and its font, then the colours and the halo.
struct TextCoverage {
    int bigWidth = 0;
    int bigHeight = 0;
    std::vector<std::uint8_t> blocks; // one a row of blocks after another, in walking order
};
TextCoverage CoverageOf(const Pixel* big, int bigWidth, int bigHeight);
AlphaBitmap ColourCoverage(const TextCoverage& coverage, std::uint32_t colourA,
                           std::uint32_t colourB, bool halo);

// Coverages kept by text, font and layout flags, so a text drawn again (a
// calendar's day numbers, names and months) is neither rasterised nor
// filtered again. Fonts are told apart by their whole record, handle
// included (handles live for the run); the memo is emptied when it grows
// past its limit.
class TextMemo {
public:
    static constexpr std::size_t kLimit = 512;
    const TextCoverage& Coverage(TextRasterizer& text, const std::string& line,
                                 const HostFont& tripledFont, unsigned flags);
    std::size_t Size() const { return kept_.size(); }
    void Clear() { kept_.clear(); }

private:
    // The text, the font record's face, size, weight, italic, charset and handle, the flags.
    using Key = std::tuple<std::string, std::string, std::int32_t, std::int32_t, std::int32_t,
                           std::int32_t, const void*, unsigned>;
    std::map<Key, TextCoverage> kept_;
};

// With a memo the text's coverage comes from it (the same pixels).
void DrawAlphaText(Canvas& canvas, TextRasterizer& text, int centreX, int centreY,
                   const std::string& line, const HostFont& tripledFont, bool halo,
                   std::uint32_t colourA, std::uint32_t colourB, unsigned flags,
                   TextMemo* memo = nullptr);

// The shadow pass (at x + depth, y + depth, with the halo) and the text pass.
void DrawShadowedText(Canvas& canvas, TextRasterizer& text, int x, int y, const std::string& line,
                      const HostFont& tripledFont, bool shadow, std::uint32_t textColour,
                      std::uint32_t shadowColour, int depth, TextMemo* memo = nullptr);

} // namespace tw
