/*
 * Checks how the four words of a file version are unpacked, joined into one number and compared
 * with the oldest accepted host.
 */
#include "base/host_version.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(VersionNumber, JoinsTheFourPartsAsDecimalDigits) {
    struct Case {
        FileVersionWords words;
        std::int32_t number;
    } cases[] = {
        {{1, 9, 2, 0}, 1920},   {{1, 9, 1, 9}, 1919},
        {{10, 0, 0, 0}, 10000}, {{0, 0, 0, 0}, 0},
        {{2, 0, 0, 0}, 2000},   {{1, 10, 0, 0}, 11000},
        {{1, 9, 2, 12}, 19212}, {{0, 0, 0, 7}, 7},
        {{0, 1, 0, 0}, 100},    {{65535, 0, 0, 1}, 65535001},
    };
    for (const auto& c : cases) {
        const auto& w = c.words;
        EXPECT_EQ(VersionNumber(w), c.number)
            << w.major << '.' << w.minor << '.' << w.release << '.' << w.build;
    }
}

TEST(VersionNumber, OnlyVersionsFrom1920OnAreRecentEnough) {
    struct Case {
        FileVersionWords words;
        bool tooOld;
    } cases[] = {
        {{1, 9, 2, 0}, false},  {{1, 9, 1, 9}, true}, {{0, 0, 0, 0}, true},
        {{10, 0, 0, 0}, false}, {{1, 9, 1, 0}, true}, {{1, 9, 3, 0}, false},
    };
    for (const auto& c : cases) {
        const auto& w = c.words;
        EXPECT_EQ(HostTooOld(VersionNumber(w)), c.tooOld)
            << w.major << '.' << w.minor << '.' << w.release << '.' << w.build;
    }
}

TEST(SplitFileVersion, TakesHighThenLowWordOfEachHalf) {
    // Each half packs two 16-bit words: 0x00010009 splits into 1 and 9, 0x00020000 into 2 and 0.
    FileVersionWords w = SplitFileVersion(0x00010009, 0x00020000);
    EXPECT_EQ(w.major, 1);
    EXPECT_EQ(w.minor, 9);
    EXPECT_EQ(w.release, 2);
    EXPECT_EQ(w.build, 0);
    EXPECT_EQ(VersionNumber(SplitFileVersion(0x000A0000, 0)), 10000);
}

} // namespace
} // namespace tw
