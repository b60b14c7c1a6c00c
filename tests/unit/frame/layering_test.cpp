/*
 * Pins down when the clock window can be layered and how see-through it becomes. The cases run
 * from the system version through the style value, the transparency kept for each window mode and
 * the click-through bit to the constant alpha. The config holds the "Transparency" setting plus
 * one, which leaves zero free to mean that no transparency applies.
 */
#include "render/layering.h"

#include <gtest/gtest.h>

#include <climits>

#include "config/int_math.h"

namespace tw {
namespace {

// Sets just the fields passed in; the rest of ClockConfig keeps its defaults.
ClockConfig Config(std::int32_t zOrder, std::int32_t clockTransparency, std::int32_t lockMode = 1) {
    ClockConfig c;
    c.clockZOrder = zOrder;
    c.clockTransparency = clockTransparency;
    c.lockMode = lockMode;
    return c;
}

TEST(OsHasLayeredWindows, NeedsMajorVersionFive) {
    // A null version record counts as a system without layering.
    EXPECT_FALSE(OsHasLayeredWindows(nullptr));
    for (std::uint32_t major : {0u, 4u, 5u, 6u, 10u}) {
        HostOsVersion v{};
        v.major = major;
        EXPECT_EQ(OsHasLayeredWindows(&v), major >= 5) << major;
    }
}

TEST(LayeredStyleValue, AddsOneForASkinWithAlpha) {
    EXPECT_EQ(LayeredStyleValue(0, false), 0);
    EXPECT_EQ(LayeredStyleValue(1, false), 1);
    EXPECT_EQ(LayeredStyleValue(1, true), 2);
    EXPECT_EQ(LayeredStyleValue(91, true), 92);
    EXPECT_EQ(LayeredStyleValue(255, true), 0); // one byte
    // Only the low byte of the sum counts at the extremes too: INT_MAX + 1 ends in 0x00 and
    // INT_MIN + 1 in 0x01.
    EXPECT_EQ(LayeredStyleValue(INT_MAX, true), 0);
    EXPECT_EQ(LayeredStyleValue(INT_MIN, true), 1);
    EXPECT_EQ(LayeredStyleValue(INT_MAX, false), 255);
}

TEST(DropClockTransparency, KeepsItOnlyForPopupsWithLayering) {
    struct Case {
        std::int32_t zOrder;
        bool layered;
        std::int32_t after;
    } cases[] = {
        {0, true, 0},  {1, true, 11}, {2, true, 11}, {3, true, 0},
        {0, false, 0}, {1, false, 0}, {2, false, 0}, {3, false, 0},
    };
    // Modes 1 and 2 keep the value 11 when layering is available; modes 0 and 3 lose it either
    // way.
    for (const auto& c : cases) {
        ClockConfig config = Config(c.zOrder, 11);
        DropClockTransparency(config, c.layered);
        EXPECT_EQ(config.clockTransparency, c.after) << c.zOrder << ' ' << c.layered;
    }
}

TEST(GhostBit, ClickThroughOnlyInGhostLockWithLayering) {
    EXPECT_EQ(GhostBit(3, true), kExTransparent);
    EXPECT_EQ(GhostBit(3, false), 0u);
    // Layering alone is not enough: lock modes 0 to 2 leave the bit clear.
    for (std::int32_t lock : {0, 1, 2})
        EXPECT_EQ(GhostBit(lock, true), 0u) << lock;
}

TEST(ConstantAlpha, FollowsTheTransparencyOfAPopupWithoutItsOwnAlpha) {
    struct Case {
        std::int32_t transparencySetting; // "Transparency"; the clock's is one more
        std::int32_t alpha;
    } cases[] = {{0, 252}, {9, 229}, {49, 127}, {89, 25}, {90, 22}, {98, 2}, {99, 0}};
    // The expected values follow 255 * (100 - held) / 100 with the fraction dropped. Setting 9 is
    // held as 10, and 255 * 90 / 100 = 229.5 gives 229; setting 99 is held as 100 and gives 0.
    for (const auto& c : cases) {
        for (std::int32_t zOrder : {1, 2}) {
            auto alpha = ConstantAlpha(Config(zOrder, c.transparencySetting + 1), true, false);
            // An assertion rather than an expectation, because the next line dereferences the
            // optional.
            ASSERT_TRUE(alpha.has_value()) << c.transparencySetting;
            EXPECT_EQ(*alpha, c.alpha) << c.transparencySetting << " mode " << zOrder;
        }
    }
}

TEST(ConstantAlpha, NoneOnTheDesktopWithoutLayeringOrWithASkinAlpha) {
    EXPECT_FALSE(ConstantAlpha(Config(0, 1), true, false));
    EXPECT_FALSE(ConstantAlpha(Config(1, 0), true, false)); // transparency given up
    EXPECT_FALSE(ConstantAlpha(Config(1, 1), false, false));
    // A skin with its own alpha gets no constant alpha, even in a mode that otherwise has one.
    EXPECT_FALSE(ConstantAlpha(Config(2, 1), true, true));
}

// The loader bounds no "Transparency": whatever is stored, the alpha is on
// the one scale, from opaque below 0 to invisible from 100 on.
TEST(ConstantAlpha, AnyStoredTransparencyGivesAByte) {
    struct Case {
        std::int32_t stored; // "Transparency"
        std::int32_t alpha;
    } cases[] = {{INT_MIN, 255}, {-51, 255}, {0, 252},      {90, 22},    {100, 0},
                 {149, 0},       {1000, 0},  {10000000, 0}, {INT_MAX, 0}};
    // The scale is clamped at both ends: -51 is held as -50 and would exceed 255, while 100 is
    // held as 101 and would fall below 0. INT_MAX plus one would overflow a signed integer, hence
    // SaturatingAdd.
    for (const auto& c : cases) {
        // Held plus one, as the loader holds it.
        auto alpha = ConstantAlpha(Config(1, SaturatingAdd(c.stored, 1)), true, false);
        ASSERT_TRUE(alpha.has_value()) << c.stored;
        EXPECT_EQ(*alpha, c.alpha) << c.stored;
    }
}

} // namespace
} // namespace tw
