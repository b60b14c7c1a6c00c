/*
 * Checks three steps that decide how the clock face reaches the screen. ChooseClockOutput picks an
 * output path from placement, skin and capabilities, LayeredFrameAlpha turns a transparency in
 * percent into an alpha byte, and AlphaRegionMask turns pixels into an inside or outside mask.
 */
#include "render/output_path.h"

#include <gtest/gtest.h>

#include <climits>

#include "config/int_math.h"

namespace tw {
namespace {

// With a loaded main picture and background type 1, Layered needs both alpha and layered to be
// true and a z-order other than 0; otherwise the face falls back to Region.
TEST(ChooseClockOutput, ByPlacementBackgroundAndAlpha) {
    struct Case {
        int zOrder;
        bool mainLoaded;
        int backgroundType;
        bool alpha, layered;
        OutputPath path;
    } cases[] = {
        {3, true, 1, true, true, OutputPath::Taskbar},
        {1, true, 1, true, true, OutputPath::Layered},
        {2, true, 1, true, true, OutputPath::Layered},
        // On the desktop an alpha skin is never layered: its shape is a region.
        {0, true, 1, true, true, OutputPath::Region},
        {1, true, 1, true, false, OutputPath::Region},
        {1, true, 1, false, true, OutputPath::Region},
        {1, false, 1, false, true, OutputPath::Plain},
        {1, true, 0, true, true, OutputPath::Plain},
        {0, true, 2, true, true, OutputPath::Plain},
    };
    for (const Case& c : cases) {
        ClockConfig config;
        config.clockZOrder = c.zOrder;
        config.backgroundType = c.backgroundType;
        SkinSet skins;
        int handle = 0;
        if (c.mainLoaded)
            skins.main.bitmap = &handle;
        // A picture counts as loaded once its bitmap is not null, so the address of a local int is
        // enough.
        EXPECT_EQ(ChooseClockOutput(config, skins, c.alpha, c.layered), c.path)
            << c.zOrder << " " << c.mainLoaded << " " << c.backgroundType << " " << c.alpha << " "
            << c.layered;
    }
}

TEST(LayeredFrameAlpha, FromTheTransparency) {
    // The bytes match 255 minus the whole part of t x 255 / 100: for 50 that is 255 - 127 = 128.
    // Values outside 0 to 100 are held to the ends.
    const std::pair<int, int> cases[] = {{0, 255}, {1, 253},  {50, 128}, {91, 23},
                                         {100, 0}, {-5, 255}, {250, 0}};
    for (auto [t, alpha] : cases)
        EXPECT_EQ(LayeredFrameAlpha(t), alpha) << t;
}

// Any stored "Transparency" (held plus one) gives a byte on the one scale.
TEST(LayeredFrameAlpha, AnyStoredTransparency) {
    // A stored 90 becomes 91 and gives 23. INT_MAX needs the saturating add, since a plain + 1
    // would overflow a signed int.
    const std::pair<std::int32_t, int> cases[] = {
        {INT_MIN, 255}, {0, 253}, {90, 23}, {100, 0}, {1000, 0}, {10000000, 0}, {INT_MAX, 0},
    };
    for (auto [stored, alpha] : cases)
        EXPECT_EQ(LayeredFrameAlpha(SaturatingAdd(stored, 1)), alpha) << stored;
}

TEST(AlphaRegionMask, InsideFromAlphaThreeUp) {
    // Only the alpha byte counts.
    const Pixel bits[] = {0x00FFFFFF, 0x02FFFFFF, 0x03000000, 0xFF123456};
    // Alpha 2 with white stays outside while alpha 3 with black is inside. Null bits or a zero
    // width give an empty mask.
    std::vector<Pixel> mask = AlphaRegionMask(bits, 2, 2);
    EXPECT_EQ(mask,
              (std::vector<Pixel>{kRegionOutside, kRegionOutside, kRegionInside, kRegionInside}));
    EXPECT_TRUE(AlphaRegionMask(nullptr, 2, 2).empty());
    EXPECT_TRUE(AlphaRegionMask(bits, 0, 2).empty());
}

} // namespace
} // namespace tw
