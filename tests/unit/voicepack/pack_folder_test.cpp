// A pack author's folder, end to end: real files in, a module out, every problem named.
#include "pack_folder.h"
#include "resource_module.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using voicepack_test::Key;

// Gives each test an empty folder of its own. A test fills it with Write, calls Build, and then
// looks at the module bytes, the summary and the problems that BuildPack left in the members.
class PackFolder : public testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "voicepack-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        dir_ = name;
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Write(const std::string& name, const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the bytes are in the file
        // before Build reads it.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    // Makes a recording that is already 11025 Hz mono 16-bit, so a test can expect to find the
    // very same bytes in the pack.
    static std::string Word(int16_t value, size_t count = 4) {
        return voicepack_test::Wav(1, 1, 11025, 16,
                                   voicepack_test::Pcm16(std::vector<int16_t>(count, value)));
    }
    bool Build() { return voicepack::BuildPack(dir_, pack_, summary_, problems_); }

    fs::path dir_;
    std::string pack_;
    voicepack::PackSummary summary_;
    std::vector<std::string> problems_;
};

TEST_F(PackFolder, HoldsEveryRecordingUnderItsUpperCaseName) {
    Write("TI.wav", Word(1));
    Write("7n.WAV", Word(2, 11025));
    // Samples of 8-bit WAV files are unsigned, so 0x80 is silence. The 400 bytes are 200 frames of
    // two channels.
    Write("0C.wav", voicepack_test::Wav(1, 2, 22050, 8, std::string(400, '\x80'))); // converted
    Write("notes.md", "anything else is left alone");
    fs::create_directory(dir_ / "sub.wav"); // and so are folders
    ASSERT_TRUE(Build()) << (problems_.empty() ? "" : problems_[0]);

    const voicepack_test::ModuleReader pe(pack_);
    ASSERT_TRUE(pe.Valid()) << pe.Error();
    // The names come out in upper case and sorted, whatever the case of the file name or its
    // extension.
    EXPECT_EQ(pe.Names({0, "WAVE"}), (std::vector<std::string>{"0C", "7N", "TI"}));
    EXPECT_EQ(pe.Find({0, "WAVE"}, {0, "TI"}), Word(1));
    // 200 frames of silence at 22050 Hz become 100 at 11025 Hz.
    EXPECT_EQ(
        pe.Find({0, "WAVE"}, {0, "0C"}),
        voicepack_test::Wav(1, 1, 11025, 16, voicepack_test::Pcm16(std::vector<int16_t>(100, 0))));
    EXPECT_FALSE(pe.Find({voicepack::kTypeString, {}}, {1, {}})); // no strings.txt
    EXPECT_FALSE(pe.Find({voicepack::kTypeGroupIcon, {}}, {0, "FLAG"}));
    EXPECT_EQ(summary_.recordings, 3u);
    // The length counts stored samples: 4 and 11025 as written, and 100 for the converted file
    // rather than its original 200 frames.
    EXPECT_NEAR(summary_.seconds, (4 + 11025 + 100) / 11025.0, 1e-9);
    EXPECT_EQ(summary_.bytes, pack_.size());
}

// The icon is 6 + 16 + 3 = 25 bytes: its entry gives size 3 and offset 0x16 = 22, where "abc"
// starts. The lengths are passed with the literals because the first zero byte would otherwise end
// them. Both extra files are spelled in an unusual case to show that case does not matter.
TEST_F(PackFolder, AddsTheFlagAndTheTexts) {
    Write("TI.wav", Word(1));
    // One 1 x 1 picture; its bytes are not looked at.
    Write("flag.ico", std::string("\0\0\1\0\1\0\1\1\0\0\1\0\x20\0\3\0\0\0\x16\0\0\0abc", 25));
    Write("Strings.txt", "English\nMe\n");
    ASSERT_TRUE(Build()) << (problems_.empty() ? "" : problems_[0]);
    const voicepack_test::ModuleReader pe(pack_);
    EXPECT_EQ(pe.Find({voicepack::kTypeIcon, {}}, {1, {}}), "abc");
    // 6 bytes of header and one 14-byte entry make 20. The entry's last two bytes are the number
    // 1, under which the picture was found just above.
    EXPECT_EQ(pe.Find({voicepack::kTypeGroupIcon, {}}, {0, "FLAG"}),
              std::string("\0\0\1\0\1\0\1\1\0\0\1\0\x20\0\3\0\0\0\1\0", 20));
    const auto strings = pe.Find({voicepack::kTypeString, {}}, {1, {}});
    ASSERT_TRUE(strings);
    // String 0 is empty (two zero bytes), then come length 7 with "English" in UTF-16 and length 2
    // for "Me": 2 + 2 + 14 + 2 = 20 bytes.
    EXPECT_EQ(strings->substr(0, 20), std::string("\0\0\7\0E\0n\0g\0l\0i\0s\0h\0\2\0", 20));
    EXPECT_EQ(summary_.iconPictures, 1u);
    // Only the language and the author count; the description is missing from the file.
    EXPECT_EQ(summary_.texts, 2u);
}

TEST_F(PackFolder, NamesEveryProblemAndWritesNothing) {
    Write("TI.wav", Word(1));
    Write("hello.wav", Word(1));
    Write("M10.wav", Word(1));
    Write("1h.wav", Word(1));
    // This is a second file beside 1h.wav only where the file system tells case apart; elsewhere
    // it would overwrite the first and the duplicate would not arise.
    Write("1H.wav", Word(1));
    Write("TX.wav", "RIFF....WAVE");
    Write("FLAG.ico", "not an icon");
    Write("strings.txt", std::string(300, 'x'));
    EXPECT_FALSE(Build());
    // Compared position by position, so the order matters: problems with names come first, then a
    // recording that cannot be read, then the icon and the texts. TI.wav is fine and adds no line,
    // yet the pack stays empty.
    const std::vector<std::string> says = {
        "1h.wav: 1H is also recorded in 1H.wav",
        "M10.wav: M10 is not a phrase name; the clock never asks for it",
        "hello.wav: HELLO is not a phrase name",
        "TX.wav: it has no format chunk",
        "FLAG.ico: it is not an icon file",
        "strings.txt: the language (line 1) is longer than 261 characters",
    };
    ASSERT_EQ(problems_.size(), says.size());
    for (size_t i = 0; i < says.size(); ++i)
        EXPECT_NE(problems_[i].find(says[i]), std::string::npos) << problems_[i];
    EXPECT_TRUE(pack_.empty());
}

TEST_F(PackFolder, NeedsAFolderWithRecordings) {
    Write("strings.txt", "English\n");
    EXPECT_FALSE(Build());
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_NE(problems_[0].find("holds no NAME.wav recordings"), std::string::npos);

    // problems_ still holds the message of the first build, so a size of 1 afterwards shows that
    // BuildPack starts its list afresh.
    EXPECT_FALSE(voicepack::BuildPack(dir_ / "missing", pack_, summary_, problems_));
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_NE(problems_[0].find("not a folder"), std::string::npos);
}

} // namespace
