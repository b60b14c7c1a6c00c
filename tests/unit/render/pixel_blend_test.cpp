#include "render/pixel_blend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tw {
namespace {

// A target of w x h filled with one pixel; At reads screen coordinates.
struct Target {
    int width, height;
    std::vector<Pixel> pixels;
    Target(int w, int h, Pixel fill) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    PixelBuffer Buffer() { return {pixels.data(), width, height}; }
    Pixel At(int x, int y) const { return pixels[std::size_t(height - 1 - y) * width + x]; }
};

TEST(DivideBy255, RoundsAsTheDivisionDoesForEveryProduct) {
    for (std::uint32_t x = 0; x <= 255u * 255u; ++x)
        ASSERT_EQ(DivideBy255(x), (x + 127) / 255) << x;
}

TEST(BlendPremultiplied, OverTheTargetWithRounding) {
    struct Case {
        Pixel source, target, out;
    } cases[] = {
        {0xFF102030, 0xFFFFFFFF, 0xFF102030}, // opaque replaces
        {0x00000000, 0xFF445566, 0xFF445566}, // transparent keeps
        // Half-transparent red over blue: 128 + 0, 0 + 0, 0 + 255 x 127 / 255.
        {0x80800000, 0xFF0000FF, 0xFF80007F},
        {0x40202020, 0x00000000, 0x40202020},
        // Additive premultiplied colour with alpha 0 still adds, capped at 255.
        {0x00100000, 0xFFF80000, 0xFFFF0000},
    };
    for (const Case& c : cases) {
        Target t(1, 1, c.target);
        Pixel s = c.source;
        BlendPremultiplied(t.Buffer(), 0, 0, {&s, 1, 1}, 0, 1);
        EXPECT_EQ(t.At(0, 0), c.out) << std::hex << c.source << " over " << c.target;
    }
}

TEST(BlendPremultiplied, PlacesACellBottomUpAndCutsAtTheEdges) {
    // A 4 x 2 source: top row 1 2 3 4, bottom row 5 6 7 8 (memory holds the bottom first).
    const Pixel source[] = {0xFF000005, 0xFF000006, 0xFF000007, 0xFF000008,
                            0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004};
    Target t(3, 3, 0);
    // Columns 1..2 at (2, 1): only column 1 fits, on screen rows 1 and 2.
    BlendPremultiplied(t.Buffer(), 2, 1, {source, 4, 2}, 1, 2);
    EXPECT_EQ(t.At(2, 1), 0xFF000002u);
    EXPECT_EQ(t.At(2, 2), 0xFF000006u);
    EXPECT_EQ(t.At(1, 1), 0u);
    EXPECT_EQ(t.At(2, 0), 0u);

    // Above and left of the target: only the bottom-right pixel lands at (0, 0).
    Target u(2, 2, 0);
    BlendPremultiplied(u.Buffer(), -3, -1, {source, 4, 2}, 0, 4);
    EXPECT_EQ(u.At(0, 0), 0xFF000008u);
    EXPECT_EQ(u.At(1, 0), 0u);
    EXPECT_EQ(u.At(0, 1), 0u);

    // Nothing at all far outside, or with columns beyond the source.
    Target v(2, 2, 0);
    BlendPremultiplied(v.Buffer(), 2147483000, 5, {source, 4, 2}, 0, 4);
    BlendPremultiplied(v.Buffer(), 0, 0, {source, 4, 2}, 4, 4);
    BlendPremultiplied(v.Buffer(), 0, 0, {source, 4, 2}, -1, 4);
    for (Pixel p : v.pixels)
        EXPECT_EQ(p, 0u);
}

TEST(BlendPremultiplied, AClipCutsTheBlockAndCopyPixelsTakesARectangle) {
    // A 4 x 3 opaque source over a 6 x 4 target at (1, 0), clipped to columns 2-3, rows 1-2.
    std::vector<Pixel> source(12, 0xFF0000FF);
    Target target(6, 4, 0xFF000000);
    const HostRect clip{2, 1, 4, 3};
    BlendPremultiplied(target.Buffer(), 1, 0, {source.data(), 4, 3}, 0, 4, &clip);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(target.At(x, y),
                      x >= 2 && x < 4 && y >= 1 && y < 3 ? 0xFF0000FFu : 0xFF000000u)
                << x << "," << y;
    Target straight(6, 4, 0xFF000000);
    BlendStraight(straight.Buffer(), 1, 0, {source.data(), 4, 3}, &clip);
    EXPECT_EQ(straight.pixels, target.pixels);

    // The rectangle is copied, the rest stays; a buffer of another size is left alone.
    Target copy(6, 4, 0xFF111111);
    CopyPixels(copy.Buffer(), {target.pixels.data(), 6, 4}, {1, 1, 3, 4});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(copy.At(x, y), x >= 1 && x < 3 && y >= 1 ? target.At(x, y) : 0xFF111111u)
                << x << "," << y;
    Target other(5, 4, 0);
    CopyPixels(other.Buffer(), {target.pixels.data(), 6, 4}, {0, 0, 5, 4});
    EXPECT_EQ(other.At(2, 2), 0u);
}

// Channel by channel, as the blend is defined.
Pixel ReferenceOver(Pixel source, Pixel target) {
    const std::uint32_t alpha = source >> 24;
    Pixel out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t s = (source >> shift) & 0xFF;
        const std::uint32_t t = (target >> shift) & 0xFF;
        out |= std::min<std::uint32_t>(255, s + (t * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

TEST(BlendPixel, TwoChannelsAtATimeAgreeWithTheChannelByChannelBlend) {
    // Every alpha with every target channel value, sources valid or not (a colour above its alpha).
    for (std::uint32_t a = 0; a < 256; ++a) {
        for (std::uint32_t t = 0; t < 256; t += 3) {
            for (std::uint32_t c : {0u, a / 2, a, 255u}) {
                const Pixel source = a << 24 | c << 16 | (255 - c) << 8 | c;
                const Pixel target = t << 24 | (255 - t) << 16 | t << 8 | (t * 7 & 255);
                if (a == 0 && c == 0)
                    continue; // fully clear: the target stays, by definition
                ASSERT_EQ(BlendPixel(source, target), ReferenceOver(source, target))
                    << std::hex << source << " over " << target;
            }
        }
    }
}

TEST(ApplyMaskAlpha, OnlyTheMasksFirstByteCounts) {
    Pixel colour[] = {0x12345678, 0x12345678, 0x00ABCDEF, 0xFF000000};
    const Pixel mask[] = {0xFFFFFF00, 0xFFFFFFFF, 0x00000001, 0x00000000};
    ApplyMaskAlpha(colour, mask, 4);
    // A first byte of 0 is opaque whatever the other bytes hold.
    EXPECT_EQ(colour[0], 0xFF345678u);
    EXPECT_EQ(colour[1], 0x00345678u);
    EXPECT_EQ(colour[2], 0x00ABCDEFu);
    EXPECT_EQ(colour[3], 0xFF000000u);
}

TEST(BlendStraight, PremultipliesAsPreAlphaDoes) {
    // White at alpha 128 over black: (255 x 128 + 127) / 255 = 128.
    Target t(1, 1, 0xFF000000);
    Pixel s = 0x80FFFFFF;
    BlendStraight(t.Buffer(), 0, 0, {&s, 1, 1});
    EXPECT_EQ(t.At(0, 0), 0xFF808080u);
}

// Every alpha with every channel value, over a clear target: the premultiplied
// colour rounds as (c x alpha + 127) / 255, and alpha 0 leaves the target alone.
TEST(BlendStraight, EveryAlphaAndChannelRoundsAsTheDivision) {
    for (std::uint32_t alpha = 0; alpha < 256; ++alpha) {
        for (std::uint32_t c = 0; c < 256; ++c) {
            Target t(1, 1, 0);
            Pixel s = alpha << 24 | c << 16 | (255 - c) << 8 | c;
            BlendStraight(t.Buffer(), 0, 0, {&s, 1, 1});
            const std::uint32_t p = (c * alpha + 127) / 255, q = ((255 - c) * alpha + 127) / 255;
            ASSERT_EQ(t.At(0, 0), alpha << 24 | p << 16 | q << 8 | p) << alpha << " " << c;
        }
    }
}

} // namespace
} // namespace tw
