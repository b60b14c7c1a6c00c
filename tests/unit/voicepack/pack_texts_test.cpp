// strings.txt: three texts the clock reads in CP1251, stored as a string table block.
#include "pack_texts.h"

#include <gtest/gtest.h>

namespace {

// Literals of this file are compiled to CP1251; the file's texts come as UTF-8 bytes.
std::string Utf8(std::u8string_view text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

TEST(PackTexts, ReadLinesAsTheThreeTexts) {
    const struct {
        std::string file;
        std::u16string language, author, description;
    } cases[] = {
        {Utf8(u8"Русский\nАвтор\nОписание\n"), u"Русский", u"Автор", u"Описание"},
        {Utf8(u8"\uFEFFEnglish\r\nMe\r\nWords\r\n"), u"English", u"Me", u"Words"}, // BOM, CRLF
        {"English\n\nMore\nand more\n\n", u"English", u"", u"More\r\nand more"},
        {"Only a language", u"Only a language", u"", u""},
        {"", u"", u"", u""},
        {"\xD0\xF3\xF1\xF1\xEA\xE8\xE9", u"Русский", u"", u""}, // not UTF-8: CP1251 already
    };
    for (const auto& c : cases) {
        std::array<std::u16string, 3> texts;
        std::string error;
        ASSERT_TRUE(voicepack::ReadPackTexts(c.file, texts, error)) << c.file << ": " << error;
        EXPECT_EQ(texts[0], c.language) << c.file;
        EXPECT_EQ(texts[1], c.author) << c.file;
        EXPECT_EQ(texts[2], c.description) << c.file;
    }
}

TEST(PackTexts, RefuseWhatTheClockCannotShow) {
    const std::string longest(261, 'x');
    // The limit holds for each text by itself: 261 characters pass in all three at once, 262 fail.
    // The Japanese line is valid UTF-8 but has no CP1251 form, while the lone 0x98 is not UTF-8
    // and is therefore tried as CP1251.
    const struct {
        std::string file;
        bool ok;
        const char* says;
    } cases[] = {
        {longest + "\n" + longest + "\n" + longest, true, ""},
        {longest + "x", false, "language (line 1) is longer than 261"},
        {"a\n" + longest + "x", false, "author (line 2)"},
        {"a\nb\n" + std::string(130, 'x') + "\n" + std::string(130, 'x'), false,
         "description"}, // 130 + CRLF + 130 = 262
        {Utf8(u8"English\nJapanese 日本\n"), false, "line 2 has a character"},
        {"\x98", false, "line 1 cannot be read"}, // the one byte CP1251 leaves undefined
    };
    for (const auto& c : cases) {
        std::array<std::u16string, 3> texts;
        std::string error;
        EXPECT_EQ(voicepack::ReadPackTexts(c.file, texts, error), c.ok) << c.says;
        // For the accepted case says is empty, and an empty string is found at position 0 of
        // whatever error holds, so this check only bites on refusals.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(PackTexts, FillStringsOneToThreeOfTheFirstBlock) {
    // A block has 16 strings, each a 16-bit length followed by that many UTF-16 units, low byte
    // first. An empty string still takes its two length bytes, otherwise the later ones would
    // shift to other numbers. Here that gives 2 + 6 + 2 + 4 + 24 = 38 bytes.
    const std::string block = voicepack::StringBlock({u"ab", u"", u"Я"});
    const std::string expected = std::string("\0\0", 2) +         // string 0
                                 std::string("\2\0a\0b\0", 6) +   // 1
                                 std::string("\0\0", 2) +         // 2, empty
                                 std::string("\1\0\x2F\x04", 4) + // 3: U+042F
                                 std::string(12 * 2, '\0');       // 4 to 15
    EXPECT_EQ(block, expected);
}

} // namespace
