// The names a pack may hold: those the clock tests for, in its order.
#include "phrase_names.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(PhraseNames, AreTheClocksCandidatesInItsOrder) {
    const std::vector<std::string>& names = voicepack::ResourceCacheCandidates();
    // The indexes checked below split the list into 24 + 100 + 180 + 50 + 14 = 368 names, so a
    // name added to or dropped from one group shifts the start of the next.
    ASSERT_EQ(names.size(), 368u);
    EXPECT_EQ(names[0], "1A");
    EXPECT_EQ(names[1], "1P");
    EXPECT_EQ(names[24], "0C"); // group 2 starts with n = 0
    EXPECT_EQ(names[25], "T0");
    EXPECT_EQ(names[124], "0M"); // group 3
    EXPECT_EQ(names[304], "H0"); // group 4
    EXPECT_EQ(names[354], "0C"); // the fixed names
    EXPECT_EQ(names[367], "TX");

    std::map<std::string, int> counts;
    for (const std::string& n : names)
        ++counts[n];
    // Eleven names occur twice, 0C and H0 to H9, which leaves 368 - 11 = 357 different ones.
    EXPECT_EQ(counts.size(), 357u);
    for (const auto& [name, count] : counts) {
        // The size test keeps out H10 to H24, and the comparison with '9' keeps out H followed by
        // a letter.
        const bool twice = name == "0C" || (name.size() == 2 && name[0] == 'H' && name[1] <= '9');
        EXPECT_EQ(count, twice ? 2 : 1) << name;
    }
}

TEST(PhraseNames, AcceptOnlyWhatTheClockCanFind) {
    // Most pairs sit on either side of a limit, such as 12P and 13A or 59M and 60M. The match is
    // exact: a leading zero, a trailing space or a lower-case letter is enough to refuse, so
    // callers have to convert to upper case first.
    const struct {
        const char* name;
        bool found;
    } cases[] = {
        {"1A", true},   {"12P", true},  {"13A", false}, {"0A", false},  {"0C", true},
        {"24C", true},  {"25C", false}, {"T0", true},   {"T24", true},  {"T25", false},
        {"H24", true},  {"24H", true},  {"0M", true},   {"59M", true},  {"60M", false},
        {"59NN", true}, {"M9", true},   {"M10", false}, {"A9", true},   {"A10", false},
        {"J0", true},   {"N0", true},   {"20X", true},  {"10X", false}, {"60X", false},
        {"JJ", true},   {"AN", true},   {"TI", true},   {"TX", true},   {"XX", false},
        {"01N", false}, {"1h", false},  {"", false},    {"TI ", false}, {"FLAG", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(voicepack::IsPhraseName(c.name), c.found) << c.name;
}

} // namespace
