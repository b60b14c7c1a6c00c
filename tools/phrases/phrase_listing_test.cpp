/*
 * Checks the phrase listing, the reading of name lists and the search for unplayed names, using
 * small packs made up in memory. The listing tests split the output into lines and pick them by
 * minute of the day.
 */
#include "phrases/phrase_listing.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tools {
namespace {

// getline drops the line ends and adds no empty entry after the last one, so the size equals the
// number of lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Holds 1N to 59N but no 0N, so a full hour has no number of its own for the minutes.
std::vector<std::string> BareNumbers() {
    std::vector<std::string> names{"TI", "HH", "MM", "AN", "AM", "PM", "TX", "0C"};
    for (int n = 1; n <= 59; ++n)
        names.push_back(std::to_string(n) + "N");
    return names;
}

TEST(PhraseListing, OneLinePerMinuteWithTheNamesPlayed) {
    std::vector<std::string> twelve = Lines(PhraseListing(BareNumbers(), false));
    std::vector<std::string> full = Lines(PhraseListing(BareNumbers(), true));
    ASSERT_EQ(twelve.size(), 1440u);
    ASSERT_EQ(full.size(), 1440u);
    const struct {
        int index;
        const char* twelve;
        const char* full;
    } kLines[] = {
        {0, "00:00 TI 12N HH 0C AM TX", "00:00 TI 24N HH 0C TX"},
        {30, "00:30 TI 12N HH AN 30N MM AM TX", "00:30 TI 24N HH AN 30N MM TX"},
        {12 * 60 + 5, "12:05 TI 12N HH AN 5N MM PM TX", "12:05 TI 12N HH AN 5N MM TX"},
        {19 * 60 + 5, "19:05 TI 7N HH AN 5N MM PM TX", "19:05 TI 19N HH AN 5N MM TX"},
        {1439, "23:59 TI 11N HH AN 59N MM PM TX", "23:59 TI 23N HH AN 59N MM TX"},
    };
    for (const auto& l : kLines) {
        EXPECT_EQ(twelve[l.index], l.twelve);
        EXPECT_EQ(full[l.index], l.full);
    }
}

TEST(PhraseListing, AMinuteWithNothingToPlayIsTheTimeAlone) {
    std::vector<std::string> lines = Lines(PhraseListing({}, false));
    ASSERT_EQ(lines.size(), 1440u);
    EXPECT_EQ(lines[0], "00:00");
    EXPECT_EQ(lines[61], "01:01");
}

TEST(ReadPackNames, TakesATextListOrRefusesOtherBytes) {
    // Mixes a blank, CR LF, a tab and a final line end, so each kind of separator has to split
    // names.
    std::string text = "TI TX\r\n1H\tH1\n";
    PackNames pack = ReadPackNames(std::vector<std::uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(pack.error, "");
    EXPECT_EQ(pack.names, (std::vector<std::string>{"TI", "TX", "1H", "H1"}));

    EXPECT_NE(ReadPackNames({0x00, 0x01, 0xFF}).error, "");
    // The leading MZ sends these four bytes to the module reader, so the error comes from there
    // and not from the text check.
    EXPECT_NE(ReadPackNames({'M', 'Z', 0, 0}).error, "");
}

// TI and H24 are candidates and drop out; the other three keep the order in which they were given.
TEST(NamesNeverPlayed, AreThoseOutsideTheCandidates) {
    EXPECT_EQ(NamesNeverPlayed({"TI", "10X", "1h", "H24", "M24"}),
              (std::vector<std::string>{"10X", "1h", "M24"}));
}

} // namespace
} // namespace tools
