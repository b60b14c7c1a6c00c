// drawpng.dll: PreAlpha and AlphaBlt as the plugin's alpha drawing uses them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/dib_info.h"

#include "drawpng.h"
#include "st_api.h"
#include "harness.h"
#include "picture_files.h"

using pictest::Argb;
using pictest::Canvas;
using pictest::Hex;
using pictest::Image;

namespace {

TEST(PreAlpha, PremultipliesRoundedAndAgreesWithLoadedPictures) {
    // Each channel becomes channel * alpha / 255, rounded to nearest. The 254 row tells that from
    // truncation too: 77 * 254 / 255 is 76.7 and must give 77. Alpha 0 clears the colour as well.
    const struct {
        std::uint32_t straight, premultiplied;
    } cases[] = {
        {Argb(255, 1, 2, 3), Argb(255, 1, 2, 3)},
        {Argb(0, 255, 255, 255), 0},
        {Argb(128, 200, 100, 50), Argb(128, 100, 50, 25)},
        {Argb(129, 201, 100, 255), Argb(129, 102, 51, 129)}, // 101.7 and 50.6 round up
        {Argb(1, 255, 255, 255), Argb(1, 1, 1, 1)},
        {Argb(254, 77, 77, 77), Argb(254, 77, 77, 77)},
    };
    std::vector<std::uint32_t> pixels;
    for (const auto& c : cases)
        pixels.push_back(c.straight);
    // PreAlpha overwrites its buffer, so the straight values are kept for writing the PNG below.
    const std::vector<std::uint32_t> straight = pixels;
    PreAlpha(int(pixels.size()), 1, pixels.data());
    for (size_t i = 0; i < pixels.size(); ++i)
        EXPECT_EQ(Hex(pixels[i]), Hex(cases[i].premultiplied)) << Hex(cases[i].straight);

    // A picture loaded from a PNG of the same pixels holds the same values.
    harness::TempDir dir;
    Image image(int(straight.size()), 1);
    image.pixels = straight;
    const std::string path = dir.File("same.png");
    ASSERT_TRUE(pictest::WritePicture(path, image, pictest::Container::Png, true));
    tw::HostPicture loaded = pictest::Load(path);
    ASSERT_EQ(loaded.kind, tw::kPictureAlpha);
    const Image read = pictest::ReadBitmap(static_cast<HBITMAP>(loaded.bitmap));
    for (size_t i = 0; i < pixels.size(); ++i)
        EXPECT_EQ(Hex(read.At(int(i), 0)), Hex(pixels[i]));
    pictest::Release(loaded);

    PreAlpha(4, 4, nullptr); // nothing to do, and no crash
    PreAlpha(0, 4, pixels.data());
}

// A premultiplied 4 x 2 source whose pixel (x, y) from the top is known.
struct Source {
    HBITMAP bitmap = nullptr;
    std::uint32_t* bits = nullptr;
    // Red grows with the column and green with the row, so a shifted or flipped copy shows:
    // Pixel(3, 0) is red 31, green 100. At alpha 255 the straight and premultiplied values are the
    // same.
    static std::uint32_t Pixel(int x, int y) { return Argb(255, 10 * x + 1, 100 + 10 * y, 7); }
    Source() {
        void* memory = nullptr;
        bitmap = host::CreateDib32(4, 2, &memory); // bottom-up, as the plugin makes them
        bits = static_cast<std::uint32_t*>(memory);
        // Row 0 is the top one but lies last in memory, so pixel (0, 0) goes to index 4 and (0, 1)
        // to index 0.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                bits[(1 - y) * 4 + x] = Pixel(x, y);
        // Red 128 at alpha 128 is full red at half cover, already premultiplied. It sits at index
        // 3 and replaces Pixel(3, 1).
        bits[(1 - 1) * 4 + 3] = Argb(128, 128, 0, 0); // bottom right: half red
    }
    ~Source() { DeleteObject(bitmap); }
};

TEST(AlphaBlt, BlendsTheBlockFromTheSourceColumnInTheRightRowOrder) {
    Source source;
    // Drawn the same whether or not the caller still holds the bitmap selected.
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "free");
        HDC holder = CreateCompatibleDC(nullptr);
        // GDI lets a bitmap be selected into one device context at a time, so while it is held
        // here AlphaBlt cannot select it into another.
        HGDIOBJ old = held ? SelectObject(holder, source.bitmap) : nullptr;
        Canvas canvas(8, 4, Argb(255, 0, 0, 200));
        AlphaBlt(canvas.Dc(), 2, 1, 3, 2, source.bitmap, 1, 4, 2, source.bits);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                // The half red pixel is source column 3 of the bottom row, so x is 2 and y is 1.
                // Over blue 200 it leaves 200 * 127 / 255 = 99.6 of blue and adds red 128.
                const std::uint32_t expected =
                    x == 2 && y == 1 ? Argb(255, 128, 0, 100) : Source::Pixel(1 + x, y);
                const std::uint32_t got = canvas.At(2 + x, 1 + y);
                // Blue may be off by one, depending on how the blend rounds 99.6; the other three
                // channels must match exactly.
                EXPECT_LE(std::abs(int(got & 0xFF) - int(expected & 0xFF)), 1)
                    << Hex(got) << " " << Hex(expected);
                EXPECT_EQ(got & 0xFFFFFF00, expected & 0xFFFFFF00) << x << "," << y;
            }
        EXPECT_EQ(Hex(canvas.At(1, 1)), Hex(Argb(255, 0, 0, 200)));
        EXPECT_EQ(Hex(canvas.At(5, 1)), Hex(Argb(255, 0, 0, 200)));
        EXPECT_EQ(Hex(canvas.At(2, 0)), Hex(Argb(255, 0, 0, 200)));
        // The bitmap must leave the context before Source's destructor runs, since DeleteObject
        // fails on a selected bitmap.
        if (held)
            SelectObject(holder, old);
        DeleteDC(holder);
    }
}

TEST(AlphaBlt, CutsTheBlockToTheSourceAndIgnoresNonsense) {
    Source source;
    Canvas canvas(8, 4, 0);
    // From column 2 of a 4 x 2 source just 2 x 2 pixels remain of the 10 x 10 asked for.
    AlphaBlt(canvas.Dc(), 0, 0, 10, 10, source.bitmap, 2, 4, 2, source.bits);
    EXPECT_EQ(Hex(canvas.At(0, 0)), Hex(Source::Pixel(2, 0)));
    EXPECT_EQ(Hex(canvas.At(1, 0)), Hex(Source::Pixel(3, 0)));
    EXPECT_EQ(Hex(canvas.At(2, 0)), Hex(0));
    EXPECT_EQ(Hex(canvas.At(0, 2)), Hex(0));

    // In turn: no bitmap, a start column past the last one (3), a negative column, zero width and
    // no target context.
    Canvas untouched(4, 4, 0);
    AlphaBlt(untouched.Dc(), 0, 0, 2, 2, nullptr, 0, 4, 2, nullptr);
    AlphaBlt(untouched.Dc(), 0, 0, 2, 2, source.bitmap, 4, 4, 2, source.bits);
    AlphaBlt(untouched.Dc(), 0, 0, 2, 2, source.bitmap, -1, 4, 2, source.bits);
    AlphaBlt(untouched.Dc(), 0, 0, 0, 2, source.bitmap, 0, 4, 2, source.bits);
    AlphaBlt(nullptr, 0, 0, 2, 2, source.bitmap, 0, 4, 2, source.bits);
    EXPECT_EQ(Hex(untouched.At(0, 0)), Hex(0));
    EXPECT_EQ(Hex(untouched.At(1, 1)), Hex(0));
}

// The plugin's DrawPictureCell for a masked picture: copy the cell, alpha
// from the mask, PreAlpha, AlphaBlt.
TEST(AlphaBlt, DrawsAMaskedPictureCellAsThePluginDoes) {
    harness::TempDir dir;
    Image strip(4, 1, Argb(255, 0, 255, 0));
    strip.At(2, 0) = Argb(255, 255, 0, 255);
    const std::string path = dir.File("strip.bmp");
    ASSERT_TRUE(harness::WriteFileBytes(path, pictest::Bmp24Bytes(strip)));
    tw::HostPicture p = pictest::Load(path);
    ASSERT_EQ(p.kind, 1);

    Canvas colour(2, 1, 0);
    Canvas mask(2, 1, 0);
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, p.bitmap);
    BitBlt(colour.Dc(), 0, 0, 2, 1, source, 2, 0, SRCCOPY); // cell 1 of width 2
    SelectObject(source, p.mask);
    BitBlt(mask.Dc(), 0, 0, 2, 1, source, 2, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    // GDI may still hold the BitBlt calls in its batch, and the bits are read directly below, so
    // they must be finished first.
    GdiFlush();
    DIBSECTION section = {};
    GetObjectA(colour.Bitmap(), sizeof section, &section);
    auto* bits = static_cast<std::uint32_t*>(section.dsBm.bmBits);
    // White in the mask means transparent: alpha 0, otherwise 255. Whatever the copy left in the
    // top byte is dropped.
    for (int x = 0; x < 2; ++x)
        bits[x] = (bits[x] & 0xFFFFFF) | ((mask.At(x, 0) & 0xFF) != 0 ? 0u : 0xFF000000u);
    // Alpha 0 turns the first pixel to 0 as a whole. The blend adds the source colour, so colour
    // left there would tint the target.
    PreAlpha(2, 1, bits);

    Canvas target(2, 1, Argb(255, 9, 9, 9));
    AlphaBlt(target.Dc(), 0, 0, 2, 1, colour.Bitmap(), 0, 2, 1, bits);
    EXPECT_EQ(Hex(target.At(0, 0)), Hex(Argb(255, 9, 9, 9)));
    EXPECT_EQ(Hex(target.At(1, 0)), Hex(Argb(255, 0, 255, 0)));
    pictest::Release(p);
}

} // namespace
