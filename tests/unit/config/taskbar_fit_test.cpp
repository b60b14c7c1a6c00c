// The one rule for how tall a face may be to dock in the taskbar, shared by the loader's check
// and skin-check.
#include "config/load_checks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace tw {
namespace {

TEST(TaskbarFit, FacesUpToSixFifthsOfTheThicknessDock) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const struct {
        std::int32_t face, thickness;
        bool fits;
        std::int32_t tallest;
    } cases[] = {
        {36, 30, true, 36},       // exactly 1.2 times: still docks
        {37, 30, false, 36},      //
        {30, 30, true, 36},       //
        {34, 29, true, 34},       // 34.8 rounds down
        {35, 29, false, 34},      //
        {0, 0, true, 0},          // no taskbar: only an empty face
        {1, 0, false, 0},         //
        {kMax, kMax, true, kMax}, // held at the largest int
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FaceFitsTaskbar(c.face, c.thickness), c.fits) << c.face << " in " << c.thickness;
        EXPECT_EQ(TallestDockedFace(c.thickness), c.tallest) << c.thickness;
        if (c.tallest < kMax) {
            EXPECT_TRUE(FaceFitsTaskbar(TallestDockedFace(c.thickness), c.thickness));
            EXPECT_FALSE(FaceFitsTaskbar(TallestDockedFace(c.thickness) + 1, c.thickness));
        }
    }
}

} // namespace
} // namespace tw
