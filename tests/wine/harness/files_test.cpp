// Scratch folders and whole-file writes.
#include "harness.h"

#include <gtest/gtest.h>

namespace {

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so the folder bit alone would make a missing path
    // look like a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(TempDir, IsNewAndGoesWithAllItHolds) {
    // Declared outside the block so that the path can still be checked after the TempDir objects
    // are destroyed.
    std::string kept;
    {
        // Both exist at once, so equal paths would mean that the names are not unique.
        harness::TempDir a, b;
        ASSERT_TRUE(IsFolder(a.Path()));
        ASSERT_TRUE(IsFolder(b.Path()));
        EXPECT_NE(a.Path(), b.Path());
        ASSERT_TRUE(CreateDirectoryA(a.File("Skins").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA(a.File("Skins\\Ночь").c_str(), nullptr));
        ASSERT_TRUE(harness::WriteFileBytes(a.File("Skins\\Ночь\\skin.ini"), "[Skin]"));
        ASSERT_TRUE(harness::WriteFileBytes(a.File("readonly.txt"), "x"));
        // A read-only file cannot be deleted as it is, so the cleanup has to clear the attribute
        // first.
        ASSERT_TRUE(SetFileAttributesA(a.File("readonly.txt").c_str(), FILE_ATTRIBUTE_READONLY));
        kept = a.Path();
    }
    EXPECT_EQ(GetFileAttributesA(kept.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(Files, WriteTextFileWritesCp1251WithWindowsLineEnds) {
    const struct {
        const char* what;
        std::string_view text;
        std::string_view bytes;
    } cases[] = {
        {"lone line feeds", "a\nb\n", "a\r\nb\r\n"},
        {"line ends already Windows", "a\r\nb", "a\r\nb"},
        {"a leading line feed", "\nx", "\r\nx"},
        {"empty", "", ""},
        {"Russian letters", "Будильник\n", "\xC1\xF3\xE4\xE8\xEB\xFC\xED\xE8\xEA\r\n"},
    };
    harness::TempDir dir;
    // The cases share one file, so each must replace the previous content completely: the empty
    // text follows "\r\nx" and has to leave zero bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(harness::WriteTextFile(dir.File("config.ini"), c.text));
        EXPECT_EQ(harness::ReadFileBytes(dir.File("config.ini")), std::string(c.bytes));
    }
}

TEST(Files, ReportMissingFilesAndFolders) {
    harness::TempDir dir;
    EXPECT_EQ(harness::ReadFileBytes(dir.File("missing.ini")), std::nullopt);
    // Writing does not create the missing parent folder, which is why the RemoveTree below finds
    // nothing and still reports success.
    EXPECT_FALSE(harness::WriteFileBytes(dir.File("missing\\file.ini"), "x"));
    EXPECT_TRUE(harness::RemoveTree(dir.File("missing")));
}

} // namespace
