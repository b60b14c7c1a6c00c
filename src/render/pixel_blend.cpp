/*
 * Blends and copies 32-bit pixels between bottom-up buffers, with positions counted from the top.
 * Blend does the clipping and the walk over rows for premultiplied and straight sources alike: a
 * converter brings each source pixel to premultiplied form and Over lays it on the target.
 * ApplyMaskAlpha prepares pixels beforehand, and CopyPixels moves a rectangle without blending.
 */
#include "render/pixel_blend.h"

#include <algorithm>
#include <cstring>

namespace tw {

namespace {

// Two channels at a time in 16-bit lanes (blue and red, then green and
// alpha): the same rounding and the same cut at 255 as channel by channel.
inline std::uint32_t OverLanes(std::uint32_t s, std::uint32_t t, std::uint32_t keep) {
    // A lane reaches at most 255 * 255 + 128 = 65153, so nothing carries into its neighbour. The
    // next step is DivideBy255 on both lanes at once: 200 * 127 + 128 = 25528, plus its high byte
    // 99 is 25627, and the shift leaves 100.
    std::uint32_t x = t * keep + 0x00800080u;
    x = ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    x += s;
    // A lane's sum is at most 510, so bit 8 alone marks an overflow: 200 + 100 = 300 sets it, and
    // the lane is filled with 0xFF.
    x |= ((x & 0x01000100u) >> 8) * 0xFFu; // a lane past 255 stays at 255
    return x & 0x00FF00FFu;
}

inline Pixel Over(Pixel source, Pixel target) {
    const std::uint32_t alpha = source >> 24;
    if (alpha == 255)
        return source;
    // Alpha 0 with colour left is not skipped, as a premultiplied pixel like that still adds its
    // colour to the target.
    if (alpha == 0 && (source & 0x00FFFFFF) == 0)
        return target;
    const std::uint32_t keep = 255 - alpha;
    return OverLanes(source & 0x00FF00FFu, target & 0x00FF00FFu, keep) |
           (OverLanes((source >> 8) & 0x00FF00FFu, (target >> 8) & 0x00FF00FFu, keep) << 8);
}

// Most pixels of a text are clear or solid; the rest are rounded as
// (c * alpha + 127) / 255.
inline Pixel Premultiplied(Pixel p) {
    const std::uint32_t alpha = p >> 24;
    if (alpha == 255)
        return p;
    if (alpha == 0)
        return 0;
    // Alpha stays and each colour is scaled by it: 200 at alpha 128 becomes 100.
    Pixel out = p & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= DivideBy255(((p >> shift) & 0xFF) * alpha) << shift;
    return out;
}

template <typename Convert>
void Blend(PixelBuffer target, int x, int y, PixelSource source, int sourceX, int width,
           const HostRect* clip, Convert convert) {
    if (target.pixels == nullptr || source.pixels == nullptr || sourceX < 0)
        return;
    // A start past the source's last column makes the width negative, which leaves right below
    // left and draws nothing.
    width = std::min(width, source.width - sourceX);
    // The visible columns and rows, in the target's screen coordinates.
    using Wide = long long;
    int left = static_cast<int>(std::max<Wide>(x, 0));
    // The sum is taken in 64 bits because x + width could overflow an int.
    int right = static_cast<int>(std::min<Wide>(Wide{x} + width, target.width));
    int top = static_cast<int>(std::max<Wide>(y, 0));
    int bottom = static_cast<int>(std::min<Wide>(Wide{y} + source.height, target.height));
    if (clip != nullptr) {
        left = std::max(left, clip->left);
        right = std::min(right, clip->right);
        top = std::max(top, clip->top);
        bottom = std::min(bottom, clip->bottom);
    }
    for (int row = top; row < bottom; ++row) {
        // Row y of the target takes the source's top row, which is last in memory: height 10 gives
        // source row 9.
        const Wide sourceRow = source.height - 1 - (Wide{row} - y);
        // Columns cut off on the left are skipped in the source too: x = -3 with left = 0 starts
        // three pixels further in.
        const Pixel* from = source.pixels + sourceRow * source.width + sourceX + (Wide{left} - x);
        Pixel* to =
            target.pixels + static_cast<std::size_t>(target.height - 1 - row) * target.width;
        for (int column = left; column < right; ++column, ++from)
            to[column] = Over(convert(*from), to[column]);
    }
}

} // namespace

void BlendPremultiplied(PixelBuffer target, int x, int y, PixelSource source, int sourceX,
                        int width, const HostRect* clip) {
    Blend(target, x, y, source, sourceX, width, clip, [](Pixel p) { return p; });
}

Pixel BlendPixel(Pixel source, Pixel target) {
    return Over(source, target);
}

void ApplyMaskAlpha(Pixel* colour, const Pixel* mask, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        // Whatever alpha the colour pixel held is replaced.
        const Pixel alpha = (mask[i] & 0xFF) != 0 ? 0 : 0xFF000000u;
        colour[i] = (colour[i] & 0x00FFFFFFu) | alpha;
    }
}

void BlendStraight(PixelBuffer target, int x, int y, PixelSource source, const HostRect* clip) {
    Blend(target, x, y, source, 0, source.width, clip, Premultiplied);
}

void CopyPixels(PixelBuffer target, PixelSource source, const HostRect& rect) {
    if (target.pixels == nullptr || source.pixels == nullptr || target.width != source.width ||
        target.height != source.height)
        return;
    const int left = std::max(rect.left, 0);
    const int right = std::min(rect.right, target.width);
    const int top = std::max(rect.top, 0);
    const int bottom = std::min(rect.bottom, target.height);
    // A negative width would turn into a huge byte count in memcpy; an empty row range needs no
    // check, as the loop does not run.
    if (right <= left)
        return;
    for (int row = top; row < bottom; ++row) {
        // One offset serves both buffers, which is why their sizes must match.
        const std::size_t at =
            static_cast<std::size_t>(target.height - 1 - row) * target.width + left;
        std::memcpy(target.pixels + at, source.pixels + at,
                    static_cast<std::size_t>(right - left) * sizeof(Pixel));
    }
}

} // namespace tw
