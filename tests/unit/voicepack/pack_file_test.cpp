// The finished pack replaces the old one whole, or not at all.
#include "pack_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Opened as binary so that the bytes are compared as stored. A file that cannot be opened reads as
// an empty string.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t Entries(const fs::path& dir) {
    return size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(PackFile, ReplacesTheOldPackWholeOrNotAtAll) {
    std::string name = (fs::temp_directory_path() / "voicepack-file-XXXXXX").string();
    // mkdtemp writes the chosen name over the XXXXXX in place, so the path may be built from the
    // string only after this call.
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    const fs::path dir = name, pack = dir / "MY.Talk";
    std::string error;

    ASSERT_TRUE(voicepack::WriteFileAtomically(pack, "first", error)) << error;
    // The second write goes to the same path: 100000 bytes and not 100005 shows that the old
    // content is replaced, not appended to.
    ASSERT_TRUE(voicepack::WriteFileAtomically(pack, std::string(100000, 'x'), error)) << error;
    EXPECT_EQ(Read(pack), std::string(100000, 'x'));
    EXPECT_EQ(Entries(dir), 1u); // no scratch file left
    struct stat info {};
    ASSERT_EQ(stat(pack.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0644u);

    EXPECT_FALSE(voicepack::WriteFileAtomically(dir / "missing" / "MY.Talk", "x", error));
    EXPECT_FALSE(error.empty());

    fs::create_directory(dir / "FOLDER.Talk"); // a target that cannot be replaced
    // The failure above has already filled error; without clearing it the next check would pass on
    // the old text.
    error.clear();
    EXPECT_FALSE(voicepack::WriteFileAtomically(dir / "FOLDER.Talk", "x", error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(dir / "FOLDER.Talk"));
    // The pack and the folder are the two entries, so neither failed write left anything behind.
    EXPECT_EQ(Entries(dir), 2u);
    fs::remove_all(dir);
}

} // namespace
