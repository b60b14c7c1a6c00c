#include "render/pixel_blend.h"

#include <algorithm>

namespace tw {

namespace {

inline Pixel Over(Pixel source, Pixel target) {
    const std::uint32_t alpha = source >> 24;
    if (alpha == 255)
        return source;
    if (alpha == 0 && (source & 0x00FFFFFF) == 0)
        return target;
    const std::uint32_t keep = 255 - alpha;
    Pixel out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        std::uint32_t s = (source >> shift) & 0xFF;
        std::uint32_t t = (target >> shift) & 0xFF;
        out |= std::min<std::uint32_t>(255, s + DivideBy255(t * keep)) << shift;
    }
    return out;
}

inline Pixel Premultiplied(Pixel p) {
    const std::uint32_t alpha = p >> 24;
    if (alpha == 255)
        return p;
    Pixel out = p & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((((p >> shift) & 0xFF) * alpha + 127) / 255) << shift;
    return out;
}

template <typename Convert>
void Blend(PixelBuffer target, int x, int y, PixelSource source, int sourceX, int width,
           Convert convert) {
    if (target.pixels == nullptr || source.pixels == nullptr || sourceX < 0)
        return;
    width = std::min(width, source.width - sourceX);
    // The visible columns and rows, in the target's screen coordinates.
    using Wide = long long;
    const int left = static_cast<int>(std::max<Wide>(x, 0));
    const int right = static_cast<int>(std::min<Wide>(Wide{x} + width, target.width));
    const int top = static_cast<int>(std::max<Wide>(y, 0));
    const int bottom = static_cast<int>(std::min<Wide>(Wide{y} + source.height, target.height));
    for (int row = top; row < bottom; ++row) {
        const Wide sourceRow = source.height - 1 - (Wide{row} - y);
        const Pixel* from = source.pixels + sourceRow * source.width + sourceX + (Wide{left} - x);
        Pixel* to =
            target.pixels + static_cast<std::size_t>(target.height - 1 - row) * target.width;
        for (int column = left; column < right; ++column, ++from)
            to[column] = Over(convert(*from), to[column]);
    }
}

} // namespace

void BlendPremultiplied(PixelBuffer target, int x, int y, PixelSource source, int sourceX,
                        int width) {
    Blend(target, x, y, source, sourceX, width, [](Pixel p) { return p; });
}

void ApplyMaskAlpha(Pixel* colour, const Pixel* mask, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const Pixel alpha = (mask[i] & 0xFF) != 0 ? 0 : 0xFF000000u;
        colour[i] = (colour[i] & 0x00FFFFFFu) | alpha;
    }
}

void BlendStraight(PixelBuffer target, int x, int y, PixelSource source) {
    Blend(target, x, y, source, 0, source.width, Premultiplied);
}

} // namespace tw
