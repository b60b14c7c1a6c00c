/*
 * Checks the conversions between setting texts and typed values. The Parse functions accept a text
 * as a whole or return an empty optional, so a caller can tell bad input from a real zero. The
 * Format functions give the one written form, and fonts, rectangles and points are checked by
 * parsing and formatting in turn. CopyText puts a text into a fixed buffer whose size the caller
 * gives.
 */
#include "cfg_values.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace cfg {
namespace {

TEST(CfgValues, Ints) {
    // The digits are decimal even with leading zeros, and one past either end of the 32-bit range
    // is refused, not clamped. The lowest value is written as -2147483647 - 1 because 2147483648
    // does not fit an int.
    struct Case {
        const char* text;
        std::optional<std::int32_t> want;
    } cases[] = {
        {"12", 12},
        {" -7 ", -7},
        {"+3", 3},
        {"0", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseInt(c.text), c.want) << c.text;
}

TEST(CfgValues, Hex) {
    // The value has to fit 32 bits, whatever the digit count: 0000000000FF has twelve digits and
    // is 0xFF, while 100000000 has nine and overflows. A prefix with no digits after it is
    // refused.
    struct Case {
        const char* text;
        std::optional<std::uint32_t> want;
    } cases[] = {
        {"EEEEEE", 0xEEEEEE},   {"0xff", 0xFF},          {"0X1a", 0x1A},
        {"$1A", 0x1A},          {" #00FF00 ", 0x00FF00}, {"FFFFFFFF", 0xFFFFFFFF},
        {"0000000000FF", 0xFF}, {"000001", 1},           {"100000000", std::nullopt},
        {"G1", std::nullopt},   {"", std::nullopt},      {"0x", std::nullopt},
        {"#", std::nullopt},    {"-1", std::nullopt},    {"12 34", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseHex(c.text), c.want) << c.text;
}

TEST(CfgValues, Switches) {
    // A number is on unless it is zero, with hex digits allowed, and the words match in any letter
    // case. Unknown text gives no answer, not false.
    struct Case {
        const char* text;
        std::optional<bool> want;
    } cases[] = {
        {"1", true},    {"0", false},       {"000001", true},        {"000000", false},
        {"-1", true},   {"True", true},     {"false", false},        {" YES ", true},
        {"no", false},  {"on", true},       {"OFF", false},          {"FF", true},
        {"0x0", false}, {"", std::nullopt}, {"maybe", std::nullopt}, {"1 0", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseBool(c.text), c.want) << c.text;
}

TEST(CfgValues, FontsWithEveryFieldAndWithDefaults) {
    auto full = ParseFont(" Arial , 12,700,1,204,2,FF0000,1,808080");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->face, "Arial");
    EXPECT_EQ(full->size, 12);
    EXPECT_EQ(full->weight, 700);
    EXPECT_EQ(full->italic, 1);
    EXPECT_EQ(full->charset, 204);
    EXPECT_EQ(full->flags, 2);
    EXPECT_EQ(full->color, 0xFF0000u);
    EXPECT_EQ(full->shadow, 1);
    EXPECT_EQ(full->shadowColor, 0x808080u);

    // Fields may be left off from the end; the weight then becomes 400 and the charset 1, not 0.
    auto brief = ParseFont("Tahoma,10");
    ASSERT_TRUE(brief);
    EXPECT_EQ(brief->face, "Tahoma");
    EXPECT_EQ(brief->size, 10);
    EXPECT_EQ(brief->weight, 400);
    EXPECT_EQ(brief->italic, 0);
    EXPECT_EQ(brief->charset, 1);
    EXPECT_EQ(brief->flags, 0);
    EXPECT_EQ(brief->color, 0u);

    FontValue font;
    font.face = "Times New Roman";
    font.size = 9;
    font.weight = 400;
    font.charset = 204;
    font.color = 0x123456;
    font.shadow = 1;
    font.shadowColor = 0xABCDEF;
    // The short form stops after the flags; the long form adds the colour, the shadow and the
    // shadow colour.
    EXPECT_EQ(FormatFont(font, false), "Times New Roman,9,400,0,204,0");
    EXPECT_EQ(FormatFont(font, true), "Times New Roman,9,400,0,204,0,123456,1,ABCDEF");
    auto back = ParseFont(FormatFont(font, true));
    ASSERT_TRUE(back);
    EXPECT_EQ(FormatFont(*back, true), FormatFont(font, true));
}

TEST(CfgValues, MalformedFonts) {
    // Several rows sit just past a limit: weight 1001, charset 256, a tenth field. An empty size
    // is refused as well, not read as zero.
    const char* texts[] = {
        "",
        "Arial",
        ",12",
        "Arial,",
        "Arial,twelve",
        "Arial,12,700,0,204,0,FF0000,1,808080,9",
        "Arial,12,1001",
        "Arial,12,700,0,256",
        "Arial,-1",
        "Arial,12,700,0,204,0,GG0000",
        "An exceedingly long face name!!!,12", // 32 characters
    };
    for (const char* text : texts)
        EXPECT_FALSE(ParseFont(text)) << text;
    EXPECT_TRUE(ParseFont("An exceedingly long face name!!,12")); // 31
}

TEST(CfgValues, RectsAndPoints) {
    auto r = ParseRect("10, 20 ,30,-40");
    ASSERT_TRUE(r);
    EXPECT_EQ(FormatRect(*r), "10,20,30,-40");
    for (const char* text : {"", "1,2,3", "1,2,3,4,5", "1,2,x,4", "1,,3,4"})
        EXPECT_FALSE(ParseRect(text)) << text;

    auto p = ParsePoint(" 3 , 4 ");
    ASSERT_TRUE(p);
    EXPECT_EQ(FormatPoint(*p), "3,4");
    for (const char* text : {"", "3", "3,4,5", "3;4", "x,4"})
        EXPECT_FALSE(ParsePoint(text)) << text;
}

TEST(CfgValues, WrittenForms) {
    EXPECT_EQ(FormatInt(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(FormatHex(0), "000000");
    // Six digits are the least, not the most: 1 is padded with zeros, while FF00FF00 below keeps
    // its eight.
    EXPECT_EQ(FormatHex(1), "000001");
    EXPECT_EQ(FormatHex(0xEEEEEE), "EEEEEE");
    EXPECT_EQ(FormatHex(0xFF00FF00), "FF00FF00");
}

TEST(CfgValues, CopyTextCutsAndTerminates) {
    std::string long300(300, 'x');
    char buffer[262];
    // Filled with question marks so that a missing terminator cannot pass unseen among zeros.
    std::memset(buffer, '?', sizeof buffer);
    CopyText(long300, buffer, 262);
    EXPECT_EQ(std::strlen(buffer), 261u);

    char small[4] = {'?', '?', '?', '?'};
    CopyText("abc", small, 1);
    EXPECT_EQ(small[0], '\0');
    EXPECT_EQ(small[1], '?');
    CopyText("abc", small, 0); // nothing touched
    CopyText("abcdef", small, 4);
    EXPECT_STREQ(small, "abc");

    char same[8] = "text";
    // Source and target are the same memory, so the copy must not clear or end the buffer before
    // it has read the text.
    CopyText(same, same, sizeof same); // a default passed as the buffer
    EXPECT_STREQ(same, "text");
}

} // namespace
} // namespace cfg
