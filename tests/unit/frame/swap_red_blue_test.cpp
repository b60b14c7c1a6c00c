/*
 * Checks that the lowest and third bytes of a colour trade places, the second stays and the top
 * one is dropped.
 */
#include "base/swap_red_blue.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(SwapRedBlue, ExchangesBytesZeroAndTwoAndClearsByteThree) {
    struct Case {
        std::uint32_t colour, swapped;
    } cases[] = {
        {0x000000, 0x000000}, {0xFF0000, 0x0000FF}, {0x0000FF, 0xFF0000},   {0x00FF00, 0x00FF00},
        {0x123456, 0x563412}, {0xFFFFFF, 0xFFFFFF}, {0xAB123456, 0x563412}, {0xFF000000, 0x000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SwapRedBlue(c.colour), c.swapped) << std::hex << c.colour;
        // Swapping twice restores everything but the top byte: 0xAB123456 becomes 0x563412, then
        // 0x123456.
        EXPECT_EQ(SwapRedBlue(SwapRedBlue(c.colour)), c.colour & 0xFFFFFF) << std::hex << c.colour;
    }
}

} // namespace
} // namespace tw
