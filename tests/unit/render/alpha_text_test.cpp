#include "render/alpha_text.h"

#include <gtest/gtest.h>

#include <climits>

#include "fakes/recording_canvas.h"
#include "render/display_list.h"

namespace tw {
namespace {

using fakes::BlockTextRasterizer;
using fakes::RecordingCanvas;

std::uint32_t AlphaAt(const AlphaBitmap& b, int x, int memoryRow) {
    return b.pixels[static_cast<std::size_t>(memoryRow) * b.width + x] >> 24;
}

TEST(DrawAlphaText, SizesAndPlacesTheSmallBitmap) {
    struct Case {
        const char* text;
        int charWidth, lineHeight;
        const char* drawn;
    } cases[] = {
        // An empty text: 5 x 5 big, a 7 x 7 transparent square centred on the point.
        {"", 10, 12, "alpha 7x7 at 97,47"},
        // 30 x 12 at the tripled size: 17 x 11 at (x - 8, y - 5).
        {"abc", 10, 12, "alpha 17x11 at 92,45"},
        // Two lines: measured 20 x 24.
        {"ab\r\ncd", 10, 12, "alpha 14x15 at 93,43"},
    };
    for (const auto& c : cases) {
        RecordingCanvas canvas;
        BlockTextRasterizer raster(c.charWidth, c.lineHeight);
        DrawAlphaText(canvas, raster, 100, 50, c.text, HostFont{}, false, 0xFFFFFF, 0, 0);
        ASSERT_EQ(canvas.lines.size(), 1u) << c.text;
        EXPECT_EQ(canvas.lines[0], c.drawn) << c.text;
    }
}

TEST(DrawAlphaText, EmptyTextIsFullyTransparent) {
    RecordingCanvas canvas;
    BlockTextRasterizer raster(10, 12);
    DrawAlphaText(canvas, raster, 0, 0, "", HostFont{}, true, 0xFFFFFF, 0xFFFFFF, 0);
    for (Pixel p : canvas.lastPixels)
        EXPECT_EQ(p >> 24, 0u);
}

TEST(ReduceTextBitmap, AveragesEachBlockOfNine) {
    // 12 x 12 big bitmap: block (0,0) fully white, block (3,0) with 3 of 9 white.
    const int w = 12, h = 12;
    std::vector<Pixel> big(w * h, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            big[y * w + x] = 0xFF;
    for (int y = 0; y < 3; ++y)
        big[y * w + 3] = 0xFF; // first column of the second block
    // Only the first byte counts.
    big[3 * w + 0] = 0xFFFFFF00;

    AlphaBitmap small = ReduceTextBitmap(big.data(), w, h, 0x0000FF /* red */, 0, false);
    EXPECT_EQ(small.width, 10);
    EXPECT_EQ(small.height, 10);
    EXPECT_EQ(AlphaAt(small, 0, 0), 255u);
    EXPECT_EQ(AlphaAt(small, 1, 0), 85u);
    EXPECT_EQ(AlphaAt(small, 0, 1), 0u);
    // Colour A as DIB red, with the block's alpha.
    EXPECT_EQ(small.pixels[0], 0xFFFF0000u);
}

TEST(ReduceTextBitmap, HaloFallsOneRowLowerAndTwoToTheRight) {
    // A white block at memory rows 9..11 (block row r = 9 > 8), columns 0..2.
    const int w = 15, h = 18;
    std::vector<Pixel> big(w * h, 0);
    for (int y = 9; y < 12; ++y)
        for (int x = 0; x < 3; ++x)
            big[y * w + x] = 0xFF;
    AlphaBitmap withHalo = ReduceTextBitmap(big.data(), w, h, 0xFFFFFF, 0x00FF00, true);
    EXPECT_EQ(AlphaAt(withHalo, 0, 3), 255u);
    // The memory row before is one screen row lower (bottom-up).
    EXPECT_EQ(AlphaAt(withHalo, 2, 2), 63u);
    EXPECT_EQ(withHalo.pixels[2 * withHalo.width + 2] & 0xFFFFFF, 0x00FF00u);

    AlphaBitmap noHalo = ReduceTextBitmap(big.data(), w, h, 0xFFFFFF, 0x00FF00, false);
    EXPECT_EQ(AlphaAt(noHalo, 2, 2), 0u);

    // Blocks at r <= 8 throw no halo.
    std::vector<Pixel> low(w * h, 0);
    for (int y = 6; y < 9; ++y)
        for (int x = 0; x < 3; ++x)
            low[y * w + x] = 0xFF;
    AlphaBitmap lowHalo = ReduceTextBitmap(low.data(), w, h, 0xFFFFFF, 0x00FF00, true);
    EXPECT_EQ(AlphaAt(lowHalo, 2, 1), 0u);
}

TEST(DrawShadowedText, ShadowPassFirstThenTheText) {
    RecordingCanvas canvas;
    BlockTextRasterizer raster(10, 12);
    DrawShadowedText(canvas, raster, 100, 50, "abc", HostFont{}, true, 0xFFFFFF, 0x000000, 2);
    ASSERT_EQ(canvas.lines.size(), 2u);
    EXPECT_EQ(canvas.lines[0], "alpha 17x11 at 94,47");
    EXPECT_EQ(canvas.lines[1], "alpha 17x11 at 92,45");

    RecordingCanvas plain;
    DrawShadowedText(plain, raster, 100, 50, "abc", HostFont{}, false, 0xFFFFFF, 0x000000, 2);
    EXPECT_EQ(plain.lines.size(), 1u);
}

// Position and "Shadow Deep" come from stored values: the sums stop at the
// ends of the int range instead of wrapping to the other side.
TEST(DrawShadowedText, PositionsSaturate) {
    struct Case {
        int x, y, depth;
        const char* shadow;
        const char* text;
    } cases[] = {
        {INT_MAX, INT_MAX, 10, "alpha 17x11 at 2147483639,2147483642",
         "alpha 17x11 at 2147483639,2147483642"},
        {100, 50, INT_MAX, "alpha 17x11 at 2147483639,2147483642", "alpha 17x11 at 92,45"},
        {INT_MIN, INT_MIN, INT_MIN, "alpha 17x11 at -2147483648,-2147483648",
         "alpha 17x11 at -2147483648,-2147483648"},
        {0, 0, 1, "alpha 17x11 at -7,-4", "alpha 17x11 at -8,-5"},
    };
    for (const auto& c : cases) {
        RecordingCanvas canvas;
        BlockTextRasterizer raster(10, 12);
        DrawShadowedText(canvas, raster, c.x, c.y, "abc", HostFont{}, true, 0xFFFFFF, 0, c.depth);
        ASSERT_EQ(canvas.lines.size(), 2u);
        EXPECT_EQ(canvas.lines[0], c.shadow) << c.x << ',' << c.y << " deep " << c.depth;
        EXPECT_EQ(canvas.lines[1], c.text) << c.x << ',' << c.y << " deep " << c.depth;
    }
}

// Drawn through a memo, a text is the same pixels in the same place as drawn
// straight, and the rasteriser is asked for it once, however often it is drawn.
TEST(TextMemo, DrawsWhatTheRasteriserDrawsAndAsksForEachTextOnce) {
    const char* texts[] = {"", "7", "31", "ab\r\ncd"};
    for (bool halo : {false, true}) {
        SCOPED_TRACE(halo ? "halo" : "no halo");
        TextMemo memo;
        BlockTextRasterizer straight(10, 12), kept(10, 12);
        for (int pass = 0; pass < 3; ++pass) {
            for (const char* text : texts) {
                SCOPED_TRACE(text);
                DisplayList a, b;
                DrawAlphaText(a, straight, 40, 30, text, HostFont{}, halo, 0x123456, 0x654321, 0);
                DrawAlphaText(b, kept, 40, 30, text, HostFont{}, halo, 0x123456, 0x654321, 0,
                              &memo);
                ASSERT_EQ(a.ops.size(), 1u);
                ASSERT_EQ(b.ops.size(), 1u);
                EXPECT_TRUE(SameDrawing(a.ops[0], b.ops[0]));
            }
        }
        EXPECT_EQ(kept.measured.size(), std::size(texts));
        EXPECT_EQ(straight.measured.size(), 3 * std::size(texts));
    }
}

// The colours and the halo are applied to the kept coverage: one text in
// three colours, with and without the shadow, is rasterised once.
TEST(TextMemo, ColoursAndShadowsShareOneRasterisation) {
    TextMemo memo;
    BlockTextRasterizer straight(6, 9), kept(6, 9);
    for (std::uint32_t colour : {0x111111u, 0x222222u, 0x333333u}) {
        for (bool shadow : {false, true}) {
            DisplayList a, b;
            DrawShadowedText(a, straight, 20, 20, "28", HostFont{}, shadow, colour, 0x777777, 1);
            DrawShadowedText(b, kept, 20, 20, "28", HostFont{}, shadow, colour, 0x777777, 1, &memo);
            ASSERT_EQ(a.ops.size(), b.ops.size());
            for (std::size_t i = 0; i < a.ops.size(); ++i)
                EXPECT_TRUE(SameDrawing(a.ops[i], b.ops[i]));
        }
    }
    EXPECT_EQ(kept.measured.size(), 1u);
    EXPECT_EQ(memo.Size(), 1u);
}

// Any difference in the font record or the flags is another text; past its
// limit the memo starts again.
TEST(TextMemo, AnotherFontOrFlagsIsAnotherTextAndTheMemoIsBounded) {
    HostFont plain{};
    HostFont larger = plain;
    larger.size = 30;
    HostFont bold = plain;
    bold.weight = 700;
    HostFont otherFace = plain;
    otherFace.face[0] = 'X';
    HostFont otherHandle = plain;
    int token = 0;
    otherHandle.handle = &token;
    TextMemo memo;
    BlockTextRasterizer raster(6, 9);
    for (const HostFont* font : {&plain, &larger, &bold, &otherFace, &otherHandle, &plain})
        memo.Coverage(raster, "5", *font, 0);
    memo.Coverage(raster, "5", plain, 0x10);
    EXPECT_EQ(memo.Size(), 6u);
    for (std::size_t i = 0; i < TextMemo::kLimit; ++i)
        memo.Coverage(raster, std::to_string(i), plain, 0);
    EXPECT_LE(memo.Size(), TextMemo::kLimit);
    EXPECT_GT(memo.Size(), 0u);
}

} // namespace
} // namespace tw
