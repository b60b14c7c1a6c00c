// The plugin's picture cells on real pictures of the host: a masked strip
// goes through a cell-sized copy whose alpha comes from the mask, then the
// host's pre-alpha and blend.
#include <windows.h>

#include <gtest/gtest.h>

#include "harness.h"
#include "picture_files.h"
#include "render/gdi_ledger.h"
#include "render/picture_cell_win.h"

namespace {

using pictest::Argb;
using pictest::Canvas;
using pictest::Hex;
using pictest::Image;

TEST(PictureCell, AMaskedStripDrawsOnlyItsCellAndLeavesTheKeyTransparent) {
    harness::TempDir dir;
    const std::uint32_t magenta = Argb(255, 255, 0, 255);
    const std::uint32_t grey = Argb(255, 40, 40, 40);
    // Three cells of 3 x 2; cell 1 holds green, the key and red in its top
    // row, the key and blue below; cells 0 and 2 are yellow and white.
    Image strip(9, 2, Argb(255, 255, 255, 0));
    for (int y = 0; y < 2; ++y) {
        for (int x = 6; x < 9; ++x)
            strip.At(x, y) = Argb(255, 255, 255, 255);
    }
    strip.At(3, 0) = Argb(255, 0, 200, 0);
    strip.At(4, 0) = magenta;
    strip.At(5, 0) = Argb(255, 200, 0, 0);
    strip.At(3, 1) = magenta;
    strip.At(4, 1) = Argb(255, 0, 0, 200);
    strip.At(5, 1) = magenta;
    const std::string path = dir.File("strip.bmp");
    ASSERT_TRUE(harness::WriteFileBytes(path, pictest::Bmp24Bytes(strip)));
    tw::HostPicture picture = pictest::Load(path);
    ASSERT_EQ(picture.kind, 1); // colour bitmap and mask
    ASSERT_NE(picture.mask, nullptr);

    Canvas target(6, 3, grey);
    tw::GdiLedger ledger;
    tw::DrawPictureCellOn(target.Dc(), ledger, picture, 1, 1, 1, 3);
    GdiFlush();

    const struct {
        int x, y;
        std::uint32_t expected;
    } pixels[] = {
        {1, 1, Argb(255, 0, 200, 0)},
        {2, 1, grey},
        {3, 1, Argb(255, 200, 0, 0)},
        {1, 2, grey},
        {2, 2, Argb(255, 0, 0, 200)},
        {3, 2, grey},
        // Outside the cell's place nothing changes.
        {0, 0, grey},
        {0, 1, grey},
        {4, 1, grey},
        {5, 2, grey},
        {2, 0, grey},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(Hex(target.At(p.x, p.y) | 0xFF000000u), Hex(p.expected)) << p.x << "," << p.y;
    // Two cell-sized surfaces and the two copies' contexts, all given back.
    EXPECT_EQ(ledger.bitmaps.created, 2u);
    EXPECT_EQ(ledger.Created(), ledger.Deleted());

    // A cell beyond the strip draws nothing and makes nothing.
    Canvas untouched(6, 3, grey);
    tw::GdiLedger none;
    tw::DrawPictureCellOn(untouched.Dc(), none, picture, 0, 0, 3, 3);
    EXPECT_EQ(Hex(untouched.At(0, 0)), Hex(grey));
    EXPECT_EQ(none.Created(), 0u);
    pictest::Release(picture);
}

} // namespace
