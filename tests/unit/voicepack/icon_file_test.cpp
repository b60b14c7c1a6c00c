// FLAG.ico's pictures and the group directory a module's icon needs.
#include "icon_file.h"
#include "little_endian.h"

#include <gtest/gtest.h>

namespace {

// Returns the two bytes as a string, so expected files can be spelled out field by field with +.
std::string U16(uint32_t v) {
    std::string s;
    voicepack::Append16(s, v);
    return s;
}
std::string U32(uint32_t v) {
    std::string s;
    voicepack::Append32(s, v);
    return s;
}

// An icon file with pictures of the given sizes (their bytes are just letters).
std::string IconFile(const std::vector<std::string>& pictures) {
    std::string file = U16(0) + U16(1) + U16(uint32_t(pictures.size()));
    // Picture bytes start after the 6-byte header and one 16-byte entry per picture. With "first"
    // and "second!" the offsets are 6 + 32 = 38 and then 38 + 5 = 43.
    uint32_t offset = uint32_t(6 + 16 * pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        // Width and height are 16 for the first picture and 32 for the second, so the entries can
        // be told apart. The braces keep the two zero bytes, which a plain literal would lose.
        file += std::string{char(16 * (i + 1)), char(16 * (i + 1)), 0, 0};
        file += U16(1) + U16(32) + U32(uint32_t(pictures[i].size())) + U32(offset);
        offset += uint32_t(pictures[i].size());
    }
    for (const std::string& p : pictures)
        file += p;
    return file;
}

TEST(IconFile, BecomesPicturesAndAGroupNumberingThem) {
    std::vector<voicepack::IconPicture> pictures;
    std::string error;
    ASSERT_TRUE(voicepack::ReadIconFile(IconFile({"first", "second!"}), pictures, error)) << error;
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].bytes, "first");
    EXPECT_EQ(pictures[1].bytes, "second!");
    // The head is the first 8 bytes of the directory entry, without the size and offset; 0x20 is
    // the second picture's 32.
    EXPECT_EQ(pictures[1].head, std::string("\x20\x20\0\0", 4) + U16(1) + U16(32));

    const std::string group = voicepack::IconGroup(pictures, 7);
    // A group entry ends in a 16-bit number where the file has a 32-bit offset. Numbering starts
    // at the 7 passed in, so the second picture gets 8.
    const std::string expected = U16(0) + U16(1) + U16(2) + pictures[0].head + U32(5) + U16(7) +
                                 pictures[1].head + U32(7) + U16(8);
    EXPECT_EQ(group, expected);
}

TEST(IconFile, RefusesWhatIsNoIcon) {
    std::string outside = IconFile({"abc"});
    // 6 + 12 is where the first entry keeps its picture offset; 1000 lies far beyond this 25-byte
    // file.
    outside.replace(6 + 12, 4, U32(1000));
    // The "cut short" case announces three entries, which need 6 + 48 = 54 bytes, but has only 11.
    const struct {
        std::string file;
        const char* says;
    } cases[] = {
        {"BM not an icon", "not an icon"},
        {U16(0) + U16(2) + U16(1), "not an icon"}, // a cursor file
        {U16(0) + U16(1) + U16(0), "no picture"},
        {U16(0) + U16(1) + U16(3) + "short", "cut short"},
        {outside, "outside the file"},
    };
    for (const auto& c : cases) {
        std::vector<voicepack::IconPicture> pictures;
        std::string error;
        EXPECT_FALSE(voicepack::ReadIconFile(c.file, pictures, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

} // namespace
