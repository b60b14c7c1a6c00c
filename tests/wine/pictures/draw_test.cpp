// DrawPicture, StretchSkin, DrawSkin and BitmapToRegion on known pixels.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>
#include <string>

#include "st_api.h"
#include "common/dib_info.h"
#include "harness.h"
#include "host_types.h"
#include "picture_files.h"

using pictest::Argb;
using pictest::Canvas;
using pictest::Hex;
using pictest::Image;

namespace {

// Checks the picture drawing calls against small images whose every pixel is known. Pictures
// writes an image to a temporary file and loads it back, the call under test draws on a Canvas or
// makes a bitmap or region, and single pixels are then compared. Colours are 32-bit ARGB values
// here but COLORREFs in the calls, so red and blue swap places between the two. Magenta serves as
// the transparent key in pictures without alpha. Loaded and stretched pictures are released by
// each test, apart from the empty ones.
constexpr std::uint32_t kMagenta = Argb(255, 255, 0, 255);
constexpr std::uint32_t kRed = Argb(255, 255, 0, 0);
constexpr std::uint32_t kGreen = Argb(255, 0, 255, 0);
constexpr std::uint32_t kBlue = Argb(255, 0, 0, 255);
constexpr std::uint32_t kGrey = Argb(255, 128, 128, 128);
constexpr std::uint32_t kWhite = Argb(255, 255, 255, 255);
constexpr std::uint32_t kBlack = Argb(255, 0, 0, 0);

// Blends may round either way by one.
::testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected, int slack = 1) {
    // Compares all four bytes, alpha included, each on its own.
    for (int c = 0; c < 4; ++c) {
        const int a = int((actual >> (8 * c)) & 0xFF);
        const int e = int((expected >> (8 * c)) & 0xFF);
        if (std::abs(a - e) > slack)
            return ::testing::AssertionFailure() << Hex(actual) << ", expected " << Hex(expected);
    }
    return ::testing::AssertionSuccess();
}

// Test pictures: straight pixels with alpha through PNG, without through BMP.
class Pictures {
public:
    // A failed write is recorded but doesn't stop the test; the load then runs on whatever is
    // there. The caller releases the picture.
    tw::HostPicture Alpha(const Image& image) {
        const std::string path = dir_.File("p" + std::to_string(++serial_) + ".png");
        EXPECT_TRUE(pictest::WritePicture(path, image, pictest::Container::Png, true));
        return pictest::Load(path);
    }
    // A 24-bit file has no alpha, so transparency comes from the magenta key, which the tests
    // expect to find as white in the loaded picture's mask.
    tw::HostPicture Masked(const Image& image) {
        const std::string path = dir_.File("p" + std::to_string(++serial_) + ".bmp");
        EXPECT_TRUE(harness::WriteFileBytes(path, pictest::Bmp24Bytes(image)));
        return pictest::Load(path);
    }
    // A ".3pic" of a picture with alpha, in skin mode.
    tw::HostPicture ThreePart(const Image& image, int left, int right, const Image* glass) {
        // The description names its pictures without a directory, so they are written beside it
        // under the same stem: s3.3pic, s3.png and, with glass, s3g.png.
        const std::string stem = "s" + std::to_string(++serial_);
        EXPECT_TRUE(
            pictest::WritePicture(dir_.File(stem + ".png"), image, pictest::Container::Png, true));
        std::string text = "Picture=" + stem + ".png\r\nLeft=" + std::to_string(left) +
                           "\r\nRight=" + std::to_string(right) + "\r\n";
        if (glass != nullptr) {
            EXPECT_TRUE(pictest::WritePicture(dir_.File(stem + "g.png"), *glass,
                                              pictest::Container::Png, true));
            text += "Glass=" + stem + "g.png\r\n";
        }
        EXPECT_TRUE(harness::WriteFileBytes(dir_.File(stem + ".3pic"), text));
        return pictest::Load(dir_.File(stem + ".3pic"), tw::kLoadSkin);
    }

private:
    harness::TempDir dir_;
    // Raised before each use, so no two pictures from one object share a file name.
    int serial_ = 0;
};

// Repeats the same pixels on every line, so a one-line list can describe a taller picture.
Image Row(std::initializer_list<std::uint32_t> pixels, int height = 1) {
    Image image(int(pixels.size()), height);
    for (int y = 0; y < height; ++y) {
        int x = 0;
        for (std::uint32_t p : pixels)
            image.At(x++, y) = p;
    }
    return image;
}

TEST(DrawPicture, BlendsAlphaAndKeepsTheMaskedPixelsTransparent) {
    Pictures pictures;
    tw::HostPicture alpha = pictures.Alpha(Row({Argb(128, 255, 0, 0), kGreen}));
    tw::HostPicture masked = pictures.Masked(Row({kMagenta, Argb(255, 10, 20, 30)}));
    // The file doesn't exist. The result stands for an empty picture, which must draw nothing.
    tw::HostPicture none = pictest::Load("no such picture.png");

    // An opaque canvas, and a transparent one as the layered path draws on.
    for (std::uint32_t background : {Argb(255, 0, 0, 100), 0u}) {
        SCOPED_TRACE(Hex(background));
        Canvas canvas(6, 4, background);
        DrawPicture(canvas.Dc(), canvas.Dc(), 1, 2, &alpha);
        DrawPicture(canvas.Dc(), canvas.Dc(), 4, 0, &masked);
        // Just the first pixel fits at x = 5; the green one would fall at x = 6, outside the
        // canvas.
        DrawPicture(canvas.Dc(), canvas.Dc(), 5, 3, &alpha); // cut at the edge
        DrawPicture(canvas.Dc(), canvas.Dc(), 0, 0, &none);
        DrawPicture(canvas.Dc(), canvas.Dc(), 0, 0, nullptr);

        // Red at alpha 128 over blue 100 gives red 128 and blue 100 * 127 / 255, about 50. On the
        // transparent canvas the colour is stored multiplied by its alpha, so both are 128.
        const std::uint32_t blended =
            background == 0 ? Argb(128, 128, 0, 0) : Argb(255, 128, 0, 50);
        EXPECT_TRUE(Near(canvas.At(1, 2), blended));
        EXPECT_EQ(Hex(canvas.At(2, 2)), Hex(kGreen));
        // The pixels to the left and right of the picture keep the background, so it was drawn two
        // pixels wide and no more.
        EXPECT_EQ(Hex(canvas.At(0, 2)), Hex(background));
        EXPECT_EQ(Hex(canvas.At(3, 2)), Hex(background));
        EXPECT_EQ(Hex(canvas.At(4, 0)), Hex(background)); // the key colour
        EXPECT_EQ(Hex(canvas.At(5, 0)), Hex(Argb(255, 10, 20, 30)));
        EXPECT_TRUE(Near(canvas.At(5, 3), blended));
        EXPECT_EQ(Hex(canvas.At(0, 0)), Hex(background));
    }
    pictest::Release(alpha);
    pictest::Release(masked);
}

TEST(DrawPicture, DrawsAPictureWhoseBitmapTheCallerHoldsSelected) {
    Pictures pictures;
    tw::HostPicture p = pictures.Alpha(Row({kRed, kBlue}));
    HDC holder = CreateCompatibleDC(nullptr);
    // A bitmap can be selected into just one DC at a time. Holding it here means a DrawPicture
    // that relied on selecting it again would fail.
    HGDIOBJ old = SelectObject(holder, p.bitmap);
    ASSERT_NE(old, nullptr);
    Canvas canvas(2, 1, kBlack);
    DrawPicture(canvas.Dc(), canvas.Dc(), 0, 0, &p);
    EXPECT_EQ(Hex(canvas.At(0, 0)), Hex(kRed));
    EXPECT_EQ(Hex(canvas.At(1, 0)), Hex(kBlue));
    // Take the bitmap out of the DC before the picture is released, or it couldn't be deleted.
    SelectObject(holder, old);
    DeleteDC(holder);
    pictest::Release(p);
}

TEST(StretchSkin, ResizesByPictureKind) {
    Pictures pictures;
    struct Case {
        const char* name;
        tw::HostPicture skin;
        int width, height;
        // In these cases 8 comes with alpha bits and 1 with a separate mask.
        int kind;
        std::vector<std::uint32_t> row; // every row of the result
    };
    std::vector<Case> cases;
    // Two pixels onto four: each is repeated, with no blended colour between red and blue.
    cases.push_back({"alpha enlarged: nearest",
                     pictures.Alpha(Row({kRed, kBlue})),
                     4,
                     2,
                     8,
                     {kRed, kRed, kBlue, kBlue}});
    // Each result pixel is the mean of two neighbours: (200 + 100) / 2 = 150 red, (40 + 80) / 2 =
    // 60 blue.
    cases.push_back({"alpha reduced: averaged",
                     pictures.Alpha(Row({Argb(255, 200, 0, 0), Argb(255, 100, 0, 0),
                                         Argb(255, 0, 0, 40), Argb(255, 0, 0, 80)})),
                     2,
                     1,
                     8,
                     {Argb(255, 150, 0, 0), Argb(255, 0, 0, 60)}});
    // Halving picks source pixels 1 and 3, green and the key. The key becomes 0 and is not
    // averaged with blue, which would leave a tinted edge.
    cases.push_back({"masked reduced: nearest, still 0 or 255",
                     pictures.Masked(Row({kRed, kGreen, kBlue, kMagenta})),
                     2,
                     1,
                     1,
                     {kGreen, 0}});
    // With one pixel kept at each end, the three middle pixels spread over 8 - 2 = 6, two for
    // each.
    cases.push_back({"three-part: ends kept, middle stretched",
                     pictures.ThreePart(Row({kRed, kGreen, kBlue, kGrey, kWhite}), 1, 1, nullptr),
                     8,
                     1,
                     8,
                     {kRed, kGreen, kGreen, kBlue, kBlue, kGrey, kGrey, kWhite}});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All zero, so there is no earlier result in it for StretchSkin to reuse or free.
        tw::HostPicture target = {};
        ASSERT_TRUE(StretchSkin(0, &target, &c.skin, c.width, c.height));
        EXPECT_EQ(target.kind, c.kind);
        EXPECT_EQ(target.width, c.width);
        EXPECT_EQ(target.height, c.height);
        // The mark of a stretched copy, the same one the next test sets by hand on its work copy.
        EXPECT_EQ(target.stretchCopy, -1);
        EXPECT_EQ(target.bits != nullptr, c.kind == 8);
        EXPECT_EQ(target.mask != nullptr, c.kind == 1);
        const Image result = pictest::ReadBitmap(static_cast<HBITMAP>(target.bitmap));
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                EXPECT_EQ(Hex(result.At(x, y)), Hex(c.row[size_t(x)])) << x << "," << y;
        if (target.mask != nullptr) {
            const Image mask = pictest::ReadBitmap(static_cast<HBITMAP>(target.mask));
            // The mask is the inverse view of the result: white where the picture is transparent,
            // black where it shows. The top byte is masked off because it carries no colour.
            for (int x = 0; x < c.width; ++x)
                EXPECT_EQ(mask.At(x, 0) & 0xFFFFFF, c.row[size_t(x)] == 0 ? 0xFFFFFFu : 0u);
        }
        pictest::Release(target);
        pictest::Release(c.skin);
    }
}

// The plugin's work copy: a byte copy of the skin marked -1, stretched on
// every paint, released with ReleasePicture.
TEST(StretchSkin, AWorkCopyOwnsOnlyWhatStretchingMadeForIt) {
    Pictures pictures;
    tw::HostPicture skin = pictures.Alpha(Row({kRed, kBlue}));
    // Copies the handles, not the bitmaps, so at this point both structures refer to the same
    // bitmap.
    tw::HostPicture copy = skin;
    copy.stretchCopy = -1;
    const HANDLE shared = skin.bitmap;

    // The copy is already marked -1 but still holds the skin's bitmap. The first stretch must
    // replace that handle without deleting it.
    ASSERT_TRUE(StretchSkin(0, &copy, &skin, 4, 2));
    const HANDLE first = copy.bitmap;
    EXPECT_NE(first, shared);
    ASSERT_TRUE(StretchSkin(0, &copy, &skin, 4, 2)); // the same size again costs nothing
    EXPECT_EQ(copy.bitmap, first);
    // Another size needs a new bitmap, and now the old one belongs to the copy and has to go.
    ASSERT_TRUE(StretchSkin(0, &copy, &skin, 6, 2));
    EXPECT_NE(copy.bitmap, first);
    EXPECT_FALSE(pictest::IsLiveObject(first)); // the old size is gone
    const HANDLE second = copy.bitmap;

    // Releasing the copy frees the bitmap of the last stretch; the skin's own bitmap lives until
    // the skin is released.
    pictest::Release(copy);
    EXPECT_FALSE(pictest::IsLiveObject(second));
    EXPECT_TRUE(pictest::IsLiveObject(shared));
    pictest::Release(skin);
    EXPECT_FALSE(pictest::IsLiveObject(shared));
}

TEST(StretchSkin, RefusesWhatCannotBeStretched) {
    Pictures pictures;
    tw::HostPicture skin = pictures.Alpha(Row({kRed}));
    tw::HostPicture none = pictest::Load("missing.png");
    tw::HostPicture target = {};
    // Both sizes must be above zero; the skin itself is good here, so the size alone is the reason
    // to refuse.
    EXPECT_FALSE(StretchSkin(0, &target, &skin, 0, 5));
    EXPECT_FALSE(StretchSkin(0, &target, &skin, 5, -1));
    EXPECT_FALSE(StretchSkin(0, &target, &none, 5, 5));
    // After the three refusals the target is still the empty picture it was at the start.
    EXPECT_EQ(target.kind, tw::kPictureNone);
    EXPECT_EQ(target.bitmap, nullptr);
    // Source and target must differ. The kind checked below shows that the refused call left the
    // skin intact.
    EXPECT_FALSE(StretchSkin(0, &skin, &skin, 5, 5));
    EXPECT_FALSE(StretchSkin(0, nullptr, &skin, 5, 5));
    EXPECT_EQ(skin.kind, tw::kPictureAlpha);
    // Drawing the empty result draws nothing.
    Canvas canvas(2, 2, kBlack);
    DrawPicture(canvas.Dc(), canvas.Dc(), 0, 0, &target);
    EXPECT_EQ(Hex(canvas.At(0, 0)), Hex(kBlack));
    pictest::Release(skin);
}

TEST(DrawSkin, PartsAndModes) {
    Pictures pictures;
    // One pixel wide, although the cuts ask for one at each end. Its single colour makes the
    // result the same however it is split.
    const Image glassImage = Row({Argb(255, 0, 0, 10)}, 2);
    tw::HostPicture bar =
        pictures.ThreePart(Row({kRed, kGreen, kBlue, kGrey, kWhite}, 2), 1, 1, &glassImage);
    tw::HostPicture plain = pictures.Alpha(Row({kRed, kBlue}));
    const RECT wide = {1, 1, 11, 3};

    Canvas canvas(12, 4, kBlack);
    // Red keeps column 1 and white column 10, while green, blue and grey share the eight columns
    // between.
    DrawSkin(canvas.Dc(), canvas.Dc(), &wide, &wide, &wide, tw::HostValue(&bar), 0, 1);
    EXPECT_EQ(Hex(canvas.At(1, 1)), Hex(kRed));
    EXPECT_EQ(Hex(canvas.At(2, 2)), Hex(kGreen));
    EXPECT_EQ(Hex(canvas.At(9, 1)), Hex(kGrey));
    EXPECT_EQ(Hex(canvas.At(10, 2)), Hex(kWhite));
    // The four border pixels show that nothing is drawn outside the rectangle.
    EXPECT_EQ(Hex(canvas.At(0, 1)), Hex(kBlack));
    EXPECT_EQ(Hex(canvas.At(11, 1)), Hex(kBlack));
    EXPECT_EQ(Hex(canvas.At(5, 0)), Hex(kBlack));
    EXPECT_EQ(Hex(canvas.At(5, 3)), Hex(kBlack));

    // Part 1 is the glass, cut and stretched the same way.
    DrawSkin(canvas.Dc(), canvas.Dc(), &wide, &wide, &wide, tw::HostValue(&bar), 1, 1);
    EXPECT_EQ(Hex(canvas.At(1, 1)), Hex(Argb(255, 0, 0, 10)));
    EXPECT_EQ(Hex(canvas.At(10, 2)), Hex(Argb(255, 0, 0, 10)));
    EXPECT_EQ(Hex(canvas.At(0, 1)), Hex(kBlack));

    Canvas copy(12, 4, kBlack);
    const RECT small = {0, 0, 3, 1};
    // Mode 2 draws at the original size: columns 0 to 2 get red, green and blue, and the grey
    // pixel and the second line are cut off.
    DrawSkin(copy.Dc(), copy.Dc(), &small, &small, &small, tw::HostValue(&bar), 0, 2);
    EXPECT_EQ(Hex(copy.At(0, 0)), Hex(kRed));
    EXPECT_EQ(Hex(copy.At(2, 0)), Hex(kBlue));
    EXPECT_EQ(Hex(copy.At(3, 0)), Hex(kBlack)); // cut to the rectangle
    EXPECT_EQ(Hex(copy.At(0, 1)), Hex(kBlack));
    DrawSkin(copy.Dc(), copy.Dc(), &small, &small, &small, tw::HostValue(&plain), 1, 1);
    EXPECT_EQ(Hex(copy.At(0, 0)), Hex(kRed)); // a plain picture has no glass

    Canvas stretched(10, 4, kBlack);
    const RECT all = {0, 0, 10, 4};
    // Mode 8 stretches a plain picture, so five columns are red and five blue. Mode 1 below
    // repeats the same picture instead.
    DrawSkin(stretched.Dc(), stretched.Dc(), &all, &all, &all, tw::HostValue(&plain), 0, 8);
    EXPECT_EQ(Hex(stretched.At(1, 3)), Hex(kRed));
    EXPECT_EQ(Hex(stretched.At(8, 0)), Hex(kBlue));

    Canvas tiled(6, 3, kBlack);
    const RECT tiles = {0, 1, 5, 3};
    // The 2x1 picture is repeated from the rectangle's left edge, so even columns are red. The
    // third copy is cut in half at x = 5.
    DrawSkin(tiled.Dc(), tiled.Dc(), &tiles, &tiles, &tiles, tw::HostValue(&plain), 0, 1);
    for (int x = 0; x < 5; ++x)
        for (int y = 1; y < 3; ++y)
            EXPECT_EQ(Hex(tiled.At(x, y)), Hex(x % 2 == 0 ? kRed : kBlue)) << x << "," << y;
    EXPECT_EQ(Hex(tiled.At(5, 1)), Hex(kBlack));
    EXPECT_EQ(Hex(tiled.At(0, 0)), Hex(kBlack));

    // Nothing to draw: no picture, an empty one, an unknown part.
    tw::HostPicture none = pictest::Load("missing.png");
    // The four calls share one canvas, since a stray draw by one of them would still show at the
    // end.
    Canvas untouched(4, 4, kBlack);
    const RECT r = {0, 0, 4, 4};
    DrawSkin(untouched.Dc(), untouched.Dc(), &r, &r, &r, 0, 0, 1);
    DrawSkin(untouched.Dc(), untouched.Dc(), &r, &r, &r, tw::HostValue(&none), 0, 1);
    DrawSkin(untouched.Dc(), untouched.Dc(), &r, &r, &r, tw::HostValue(&plain), 2, 1);
    DrawSkin(untouched.Dc(), untouched.Dc(), nullptr, &r, &r, tw::HostValue(&plain), 0, 1);
    EXPECT_EQ(Hex(untouched.At(0, 0)), Hex(kBlack));
    pictest::Release(bar);
    pictest::Release(plain);
}

TEST(DrawSkin, BackdropBehindAWindow) {
    Pictures pictures;
    Image wall(4, 2);
    const std::uint32_t colours[] = {kRed,
                                     kGreen,
                                     kBlue,
                                     kGrey,
                                     kWhite,
                                     Argb(255, 1, 2, 3),
                                     Argb(255, 4, 5, 6),
                                     Argb(128, 255, 0, 0)};
    // Fills line by line: colour 5 goes to (1, 1), and the half-transparent colour 7 to the last
    // pixel (3, 1).
    for (int i = 0; i < 8; ++i)
        wall.At(i % 4, i / 4) = colours[i];
    tw::HostPicture wallpaper = pictures.Alpha(wall);
    const COLORREF colour = RGB(0, 0, 200);
    const std::uint32_t colourPixel = Argb(255, 0, 0, 200);
    // The half-transparent red over the colour.
    const std::uint32_t blended = Argb(255, 128, 0, 100);
    const RECT screen = {0, 0, 8, 4};

    // The last value selects the layout: 1 stretches the picture over the screen, 0 centres it at
    // its own size.
    host::Backdrop stretched = {&wallpaper, colour, 1};
    Canvas whole(8, 4, 0);
    DrawSkin(whole.Dc(), whole.Dc(), &screen, &screen, &screen, tw::HostValue(&stretched), 0, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            // The screen is twice the wall in both directions, so each wall pixel covers a 2x2
            // block and halving the coordinates finds it.
            const std::uint32_t w = wall.At(x / 2, y / 2);
            // Opaque pixels come through unchanged. The other one mixes with the colour: red 128,
            // blue 200 * 127 / 255, about 100.
            EXPECT_EQ(Hex(whole.At(x, y)), Hex(w >> 24 == 255 ? w : blended)) << x << "," << y;
        }
    // A window's piece is the same pixels, at its client rectangle, whatever
    // the backdrop flags added to the mode.
    for (int mode : {4, 5, 6, 7}) {
        SCOPED_TRACE(mode);
        Canvas piece(6, 4, 0);
        // The client rectangle is where to draw on the canvas; the window rectangle is where that
        // piece lies on the screen. Canvas (1, 1) therefore shows screen (3, 1).
        const RECT client = {1, 1, 5, 3};
        const RECT window = {3, 1, 7, 3};
        DrawSkin(piece.Dc(), piece.Dc(), &client, &window, &screen, tw::HostValue(&stretched), 0,
                 mode);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(Hex(piece.At(1 + x, 1 + y)), Hex(whole.At(3 + x, 1 + y)));
        // Outside the client rectangle the canvas keeps its zero pixels; not even the background
        // colour is filled in there.
        EXPECT_EQ(Hex(piece.At(0, 0)), Hex(0));
        EXPECT_EQ(Hex(piece.At(5, 3)), Hex(0));
    }

    // Centred on the colour; beyond the screen only the colour.
    host::Backdrop centred = {&wallpaper, colour, 0};
    Canvas middle(8, 4, 0);
    DrawSkin(middle.Dc(), middle.Dc(), &screen, &screen, &screen, tw::HostValue(&centred), 0, 4);
    EXPECT_EQ(Hex(middle.At(2, 1)), Hex(kRed));
    EXPECT_EQ(Hex(middle.At(5, 2)), Hex(blended));
    EXPECT_EQ(Hex(middle.At(1, 1)), Hex(colourPixel));
    EXPECT_EQ(Hex(middle.At(6, 2)), Hex(colourPixel));
    EXPECT_EQ(Hex(middle.At(2, 0)), Hex(colourPixel));

    host::Backdrop plain = {nullptr, colour, 1};
    Canvas offscreen(2, 2, 0);
    const RECT client = {0, 0, 2, 2};
    // The window hangs over the top left corner: canvas (0, 0) is screen (-1, -1), beyond the
    // picture, and canvas (1, 1) is screen (0, 0), the wall's red pixel.
    const RECT window = {-1, -1, 1, 1};
    DrawSkin(offscreen.Dc(), offscreen.Dc(), &client, &window, &screen, tw::HostValue(&stretched),
             0, 4);
    EXPECT_EQ(Hex(offscreen.At(0, 0)), Hex(colourPixel));
    EXPECT_EQ(Hex(offscreen.At(1, 1)), Hex(kRed));
    // Drawn over the previous result, so the red at (1, 1) has to be replaced by the colour.
    DrawSkin(offscreen.Dc(), offscreen.Dc(), &client, &window, &screen, tw::HostValue(&plain), 0,
             4);
    EXPECT_EQ(Hex(offscreen.At(1, 1)), Hex(colourPixel));
    pictest::Release(wallpaper);
}

// A bitmap of the pixels given, as a 32-bit DIB section.
HBITMAP MakeBitmap(const Image& image) {
    // The rows are top down and 32-bit pixels need no padding, so the image can be copied in one
    // block. The alpha byte goes along unchanged. The caller deletes the bitmap.
    void* bits = nullptr;
    HBITMAP bitmap = host::CreateDib32(image.width, image.height, &bits, host::DibRows::TopDown);
    std::memcpy(bits, image.pixels.data(), image.pixels.size() * 4);
    return bitmap;
}

// Tests every pixel of the image against the predicate, which gets the full ARGB value. The first
// mismatch ends the check, so a wrong region doesn't produce a message for each pixel.
void ExpectRegion(HRGN region, const Image& image, bool (*inside)(std::uint32_t)) {
    ASSERT_NE(region, nullptr);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            ASSERT_EQ(PtInRegion(region, x, y) != FALSE, inside(image.At(x, y))) << x << "," << y;
}

TEST(BitmapToRegion, KeepsThePixelsThatAreNotTheKey) {
    Image image(4, 3, kRed);
    image.At(0, 0) = kMagenta;
    image.At(3, 0) = kMagenta;
    image.At(1, 1) = Argb(0, 255, 0, 255); // alpha does not matter
    // Differs from the key by 5 in red and 3 in green, exactly the tolerance used below, which
    // tests that the limit itself still counts as the key.
    image.At(2, 2) = Argb(255, 250, 3, 255);
    HBITMAP bitmap = MakeBitmap(image);

    HRGN exact = BitmapToRegion(bitmap, RGB(255, 0, 255), 0, 0);
    ExpectRegion(exact, image, [](std::uint32_t p) { return (p & 0xFFFFFF) != 0xFF00FF; });
    // The third argument is a tolerance for each channel, packed as a colour: 5 for red, 3 for
    // green, 0 for blue.
    HRGN tolerant = BitmapToRegion(bitmap, RGB(255, 0, 255), RGB(5, 3, 0), 0);
    ExpectRegion(tolerant, image, [](std::uint32_t p) {
        return (p & 0xFFFFFF) != 0xFF00FF && (p & 0xFFFFFF) != 0xFA03FF;
    });
    DeleteObject(exact);
    DeleteObject(tolerant);

    // With red as the key the result turns round: the magenta pixels are now inside.
    HRGN none = BitmapToRegion(bitmap, RGB(255, 0, 0), 0, 0);
    ExpectRegion(none, image, [](std::uint32_t p) { return (p & 0xFFFFFF) != 0xFF0000; });
    DeleteObject(none);
    DeleteObject(bitmap);

    Image allKey(3, 2, kMagenta);
    HBITMAP keyOnly = MakeBitmap(allKey);
    // A bitmap made of nothing but the key gives a valid empty region, which the caller still
    // deletes. Null is what a missing bitmap gives.
    HRGN empty = BitmapToRegion(keyOnly, RGB(255, 0, 255), 0, 0);
    ASSERT_NE(empty, nullptr);
    RECT box;
    EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
    DeleteObject(empty);
    DeleteObject(keyOnly);

    EXPECT_EQ(BitmapToRegion(nullptr, 0, 0, 0), nullptr);
}

TEST(BitmapToRegion, ManyRunsAndBitmapsOfTheScreensFormat) {
    // A checkerboard has no two kept pixels side by side, so each of the 7200 blue pixels is a run
    // of its own, 60 on every line.
    Image board(120, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            board.At(x, y) = (x + y) % 2 == 0 ? kMagenta : kBlue;
    HBITMAP bitmap = MakeBitmap(board);
    HRGN region = BitmapToRegion(bitmap, RGB(255, 0, 255), 0, 0);
    ExpectRegion(region, board, [](std::uint32_t p) { return p == kBlue; });
    DeleteObject(region);
    DeleteObject(bitmap);

    HDC screen = GetDC(nullptr);
    // Made from the screen DC on purpose: a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would have no colours.
    HBITMAP ddb = CreateCompatibleBitmap(screen, 3, 1);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, ddb);
    SetPixel(memory, 0, 0, RGB(255, 0, 255));
    SetPixel(memory, 1, 0, RGB(0, 0, 0));
    SetPixel(memory, 2, 0, RGB(255, 0, 255));
    // Deselect the bitmap before BitmapToRegion gets it, because it couldn't be selected into
    // another DC while this one holds it.
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    HRGN fromDdb = BitmapToRegion(ddb, RGB(255, 0, 255), 0, 0);
    ASSERT_NE(fromDdb, nullptr);
    EXPECT_FALSE(PtInRegion(fromDdb, 0, 0));
    EXPECT_TRUE(PtInRegion(fromDdb, 1, 0));
    EXPECT_FALSE(PtInRegion(fromDdb, 2, 0));
    DeleteObject(fromDdb);
    DeleteObject(ddb);
}

// The region path of a skin without alpha: the mask's white is outside.
TEST(BitmapToRegion, FromALoadedPicturesMask) {
    Pictures pictures;
    Image image(3, 2, kGreen);
    image.At(0, 0) = kMagenta;
    image.At(2, 1) = kMagenta;
    tw::HostPicture p = pictures.Masked(image);
    // White is passed as the key because the mask is white where the picture is transparent. The
    // region is then compared with the original image, not with the mask.
    HRGN region = BitmapToRegion(static_cast<HBITMAP>(p.mask), RGB(255, 255, 255), 0, 0);
    ExpectRegion(region, image, [](std::uint32_t px) { return px != kMagenta; });
    DeleteObject(region);
    pictest::Release(p);
}

// The shell composes its desktop once; a window's backdrop is its piece of
// that picture, pixel for pixel, and the colour beyond it.
TEST(DrawSkin, BackdropCopiesTheShellsDesktopPicture) {
    // Red grows by 20 per column and green by 50 per line, so each pixel has its own colour and a
    // piece taken one pixel off can't match.
    Image desk(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            desk.At(x, y) = Argb(255, 20 * x, 50 * y, 7);
    HBITMAP image = MakeBitmap(desk);
    const RECT screen = {0, 0, 8, 4};
    // There is no wallpaper picture here, so the desktop pixels can come only from the bitmap,
    // given with its size of 8 by 4.
    host::Backdrop backdrop = {nullptr, RGB(0, 0, 200), 1, image, nullptr, 8, 4};

    Canvas piece(6, 4, 0);
    const RECT client = {1, 1, 5, 3};
    const RECT window = {3, 1, 7, 3};
    DrawSkin(piece.Dc(), piece.Dc(), &client, &window, &screen, tw::HostValue(&backdrop), 0, 6);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Hex(piece.At(1 + x, 1 + y)), Hex(desk.At(3 + x, 1 + y))) << x << "," << y;
    EXPECT_EQ(Hex(piece.At(0, 1)), Hex(0));

    Canvas edge(4, 4, 0);
    const RECT all = {0, 0, 4, 4};
    // Starts at screen (6, 2) and is 4 by 4, so just its top left 2x2 pixels lie on the 8x4
    // screen. Canvas (2, 0) would be screen (8, 2) and canvas (0, 2) screen (6, 4), both beyond
    // it, so they get the colour.
    const RECT beyond = {6, 2, 10, 6};
    DrawSkin(edge.Dc(), edge.Dc(), &all, &beyond, &screen, tw::HostValue(&backdrop), 0, 4);
    EXPECT_EQ(Hex(edge.At(0, 0)), Hex(desk.At(6, 2)));
    EXPECT_EQ(Hex(edge.At(1, 1)), Hex(desk.At(7, 3)));
    EXPECT_EQ(Hex(edge.At(2, 0)), Hex(Argb(255, 0, 0, 200)));
    EXPECT_EQ(Hex(edge.At(0, 2)), Hex(Argb(255, 0, 0, 200)));
    // The backdrop only borrowed the bitmap, so the test deletes it after the last draw.
    DeleteObject(image);
}

} // namespace
