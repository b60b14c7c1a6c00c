// Reading authors' recordings in every PCM shape, and refusing what is not one.
#include "test_files.h"
#include "wav_decode.h"

#include <gtest/gtest.h>

namespace {

using voicepack_test::Wav;

// Each row encodes the same two values, so a wrong divisor or byte order in one format shows up
// against the others. 8-bit samples are unsigned around 128: 0x00 gives (0 - 128) / 128 = -1.0 and
// 0xC0 gives (192 - 128) / 128 = 0.5. In 16 bits, 0x4000 is 16384 / 32768 = 0.5. The byte strings
// carry explicit lengths because a zero byte would otherwise end them.
TEST(WavDecode, ReadsEverySampleFormatToTheSameScale) {
    // Each file holds two frames: full negative-ish and half positive, per format.
    const struct {
        const char* what;
        std::string file;
        double first, second;
    } cases[] = {
        {"8-bit", Wav(1, 1, 8000, 8, std::string("\x00\xC0", 2)), -1.0, 0.5},
        {"16-bit", Wav(1, 1, 8000, 16, std::string("\x00\x80\x00\x40", 4)), -1.0, 0.5},
        {"24-bit", Wav(1, 1, 8000, 24, std::string("\x00\x00\x80\x00\x00\x40", 6)), -1.0, 0.5},
        {"32-bit", Wav(1, 1, 8000, 32, std::string("\0\0\0\x80\0\0\0\x40", 8)), -1.0, 0.5},
        {"float", Wav(3, 1, 8000, 32, std::string("\0\0\x80\xBF\0\0\0\x3F", 8)), -1.0, 0.5},
        {"double", Wav(3, 1, 8000, 64, std::string("\0\0\0\0\0\0\xF0\xBF\0\0\0\0\0\0\xE0\x3F", 16)),
         -1.0, 0.5},
        // Stereo frames are averaged: (-1 + 0) / 2, (0.5 + 0.5) / 2.
        {"stereo", Wav(1, 2, 8000, 16, std::string("\x00\x80\x00\x00\x00\x40\x00\x40", 8)), -0.5,
         0.5},
    };
    for (const auto& c : cases) {
        voicepack::DecodedSound sound;
        std::string error;
        ASSERT_TRUE(voicepack::DecodeWav(c.file, sound, error)) << c.what << ": " << error;
        EXPECT_EQ(sound.rate, 8000u) << c.what;
        // Stops the test on a wrong count, as the next lines index both samples.
        ASSERT_EQ(sound.mono.size(), 2u) << c.what;
        // Exact comparison holds because -1.0, -0.5 and 0.5 are all exact in binary.
        EXPECT_DOUBLE_EQ(sound.mono[0], c.first) << c.what;
        EXPECT_DOUBLE_EQ(sound.mono[1], c.second) << c.what;
    }
}

TEST(WavDecode, FindsItsChunksAmongOthers) {
    // Offset 12 is just past "RIFF", the size and "WAVE", where the first chunk starts. The
    // inserted chunk says 3 bytes but takes up 4, so a reader that skips only 3 lands on the pad
    // byte and misses the format.
    std::string file = Wav(1, 1, 22050, 16, std::string("\x01\x00\x02\x00", 4));
    // An odd-sized chunk (padded to even) before the format, as editors write them.
    file.insert(12, std::string("LIST\x03\x00\x00\x00"
                                "abc\x00",
                                12));
    voicepack::DecodedSound sound;
    std::string error;
    ASSERT_TRUE(voicepack::DecodeWav(file, sound, error)) << error;
    EXPECT_EQ(sound.mono.size(), 2u);

    // WAVE_FORMAT_EXTENSIBLE whose sub-format is PCM.
    std::string ext = Wav(0xFFFE, 1, 11025, 16, std::string("\x00\x40", 2));
    // The 24 extra bytes are cbSize (2), valid bits (2), channel mask (4) and the sub-format GUID
    // (16), which puts the GUID at index 8.
    std::string tail(24, '\0');
    tail[0] = 22; // cbSize
    tail[8] = 1;  // sub-format GUID starts with the PCM tag
    // The format chunk's size grows from 16 to 16 + 24 = 40 (0x28). Its body starts at 20, so the
    // extension goes in at 20 + 16 = 36.
    ext.replace(16, 4, std::string("\x28\x00\x00\x00", 4));
    ext.insert(36, tail);
    ASSERT_TRUE(voicepack::DecodeWav(ext, sound, error)) << error;
    EXPECT_DOUBLE_EQ(sound.mono.at(0), 0.5);

    // A streamed file whose data size was never filled in: what is there counts.
    std::string streamed = Wav(1, 1, 8000, 16, std::string("\x00\x40\x00\x40\x00", 5));
    // Offset 40 holds the data chunk's size in this plain 44-byte header.
    streamed.replace(40, 4, std::string("\xFF\xFF\xFF\xFF", 4));
    ASSERT_TRUE(voicepack::DecodeWav(streamed, sound, error)) << error;
    // Five bytes make two whole 16-bit samples; the odd one left over is dropped.
    EXPECT_EQ(sound.mono.size(), 2u);
}

TEST(WavDecode, RefusesWhatIsNoPcmSoundAndSaysWhy) {
    std::string cut = Wav(1, 1, 8000, 16, "ab");
    // The chunk claims 255 bytes, far more than follow it. Unlike the data chunk's unfilled size
    // above, this is refused.
    cut.insert(12, std::string("LIST\xFF\x00\x00\x00", 8));
    const char earlyBytes[] = "RIFF\x00\x00\x00\x00WAVEdata\x02\x00\x00\x00\x00\x00";
    // Subtracting 1 leaves out the literal's terminator but keeps the zero bytes inside.
    const std::string early(earlyBytes, sizeof earlyBytes - 1);
    const struct {
        std::string file;
        const char* says;
    } cases[] = {
        {"not a wave file at all", "not a WAV file"},
        {Wav(2, 1, 8000, 4, "abcd"), "not PCM"},
        {Wav(1, 1, 8000, 12, "abcd"), "12-bit"},
        {Wav(3, 1, 8000, 16, "abcd"), "16-bit"},
        {Wav(1, 0, 8000, 16, "abcd"), "channels"},
        {Wav(1, 1, 0, 16, "abcd"), "rate"},
        {Wav(1, 1, 400000, 16, "abcd"), "rate"},
        {Wav(1, 1, 8000, 16, ""), "no sound"},
        {Wav(1, 1, 8000, 16, "a"), "no sound"},
        {cut, "cut short"},
        {early, "before its format"},
        {std::string("RIFF\x04\x00\x00\x00WAVE", 12), "no format chunk"},
    };
    for (const auto& c : cases) {
        voicepack::DecodedSound sound;
        std::string error;
        EXPECT_FALSE(voicepack::DecodeWav(c.file, sound, error)) << c.says;
        // Only a telling part of the message is matched, so the wording around it may change.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

} // namespace
