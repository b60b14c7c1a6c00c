// Sounds played with PlaySoundA from WAV files the test writes, read back from the captures.
#include "harness.h"

#include <mmsystem.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Plays generated 16-bit ramps through PlaySoundA and checks that the capture files hold those
// samples, in that order. Each test starts from an empty capture directory, writes a WAV into its
// own temporary directory, plays it, and waits for the captures to settle before it lists them.
// The wait matters because a capture can still be growing when PlaySoundA returns.
constexpr DWORD kWaitMs = 10000;

// A recognisable 16-bit ramp, so a capture can be compared sample by sample.
std::vector<int16_t> Ramp(size_t count) {
    std::vector<int16_t> samples(count);
    // Runs from -10000 in steps of 37 and wraps below 10000: index 540 gives 9980, index 541 gives
    // 20017 % 20000 - 10000 = -9983.
    for (size_t i = 0; i < count; ++i)
        samples[i] = int16_t(int(i * 37 % 20000) - 10000);
    return samples;
}

std::string Bytes(const std::vector<int16_t>& samples) {
    return std::string(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
}

// A mono 16-bit PCM WAV file.
std::string Wav(DWORD rate, const std::vector<int16_t>& samples) {
    const std::string data = Bytes(samples);
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = rate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = rate * 2;
    auto dword = [](DWORD v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    // A PCM fmt chunk needs just the first 16 bytes of WAVEFORMATEX; the cbSize field after them
    // is left out.
    const std::string fmt(reinterpret_cast<const char*>(&format), 16);
    // The RIFF size leaves out its own 8-byte header. For 11025 samples it is 4 + 8 + 16 + 8 +
    // 22050 = 22086.
    return "RIFF" + dword(DWORD(4 + 8 + fmt.size() + 8 + data.size())) + "WAVE" + "fmt " +
           dword(DWORD(fmt.size())) + fmt + "data" + dword(DWORD(data.size())) + data;
}

class SoundCaptures : public testing::Test {
protected:
    // Captures left by an earlier test would upset the counts and indexes below, so each test
    // starts with none.
    void SetUp() override {
        ASSERT_FALSE(harness::SoundDir().empty()) << "run under scripts/wine-run or scripts/test";
        harness::ClearCaptures();
        ASSERT_TRUE(harness::ListCaptures().empty());
    }
    // SND_NODEFAULT makes an unplayable file a failure instead of a system sound. With the default
    // SND_SYNC the call returns after playback, so the same file name can be written again.
    bool Play(const std::string& name, DWORD rate, const std::vector<int16_t>& samples,
              DWORD flags = SND_SYNC) {
        const std::string path = dir_.File(name);
        return harness::WriteFileBytes(path, Wav(rate, samples)) &&
               PlaySoundA(path.c_str(), nullptr, SND_FILENAME | SND_NODEFAULT | flags);
    }
    // Lives as long as the fixture, so a file played asynchronously is still there while the test
    // runs.
    harness::TempDir dir_;
};

TEST_F(SoundCaptures, GoToTheOnlyDevice) {
    EXPECT_EQ(waveOutGetNumDevs(), 1u);
}

TEST_F(SoundCaptures, HoldExactlyTheSamplesPlayed) {
    // One second at this rate: 11025 samples, 22050 bytes. The sample at index 10000 is zero;
    // CaptureHolds drops zeros on both sides, so it still matches.
    const std::vector<int16_t> second = Ramp(11025);
    ASSERT_TRUE(Play("second.wav", 11025, second));
    ASSERT_TRUE(harness::WaitCapturesSettled(1, kWaitMs));
    const std::vector<harness::Capture> captures = harness::ListCaptures();
    ASSERT_EQ(captures.size(), 1u);
    const harness::Capture& c = captures[0];
    EXPECT_EQ(c.rate, 11025);
    EXPECT_EQ(c.channels, 1);
    EXPECT_EQ(c.bits, 16);
    EXPECT_EQ(c.format, "S16_LE");
    // At least the second played, and exactly its samples but for silence a busy machine adds.
    EXPECT_GE(c.bytes, 22050u);
    EXPECT_GE(c.Seconds(), 1.0);
    EXPECT_TRUE(harness::CaptureHolds(c, Bytes(second)));

    harness::ClearCaptures();
    EXPECT_TRUE(harness::ListCaptures().empty());
}

TEST_F(SoundCaptures, ListInTheOrderPlayed) {
    // The third shares the first one's format, so its file is the first's name plus ".0001":
    // the order by name alone would be wrong.
    const struct {
        DWORD rate;
        size_t samples;
    } sounds[] = {{11025, 2000}, {22050, 4000}, {11025, 1000}};
    for (const auto& s : sounds)
        ASSERT_TRUE(Play("sound.wav", s.rate, Ramp(s.samples)));
    ASSERT_TRUE(harness::WaitCapturesSettled(3, kWaitMs));
    const std::vector<harness::Capture> captures = harness::ListCaptures();
    ASSERT_EQ(captures.size(), 3u);
    for (size_t i = 0; i < captures.size(); ++i) {
        EXPECT_EQ(captures[i].rate, int(sounds[i].rate)) << captures[i].name;
        EXPECT_TRUE(harness::CaptureHolds(captures[i], Bytes(Ramp(sounds[i].samples))));
    }
    EXPECT_EQ(captures[2].name, captures[0].name + ".0001");
}

TEST_F(SoundCaptures, SettleOnceALoopIsStopped) {
    const size_t loop = 2205; // 0.2 s
    ASSERT_TRUE(Play("loop.wav", 11025, Ramp(loop), SND_ASYNC | SND_LOOP));
    auto played = [] {
        const std::vector<harness::Capture> c = harness::ListCaptures();
        return c.empty() ? uint64_t(0) : c[0].bytes;
    };
    // Three passes of the loop: 3 * 2 bytes * 2205 samples = 13230 bytes.
    ASSERT_TRUE(harness::PumpUntil([&] { return played() >= 3 * 2 * loop; }, kWaitMs));
    // A null name stops the sound. Without this the loop would keep the capture growing and it
    // would never settle.
    PlaySoundA(nullptr, nullptr, 0);
    ASSERT_TRUE(harness::WaitCapturesSettled(1, kWaitMs));
    const std::vector<harness::Capture> captures = harness::ListCaptures();
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_EQ(captures[0].bytes % 2, 0u);
    EXPECT_GE(captures[0].bytes, 3 * 2 * loop);
}

} // namespace
