// What a pack stores: 11025 Hz mono 16-bit PCM, made from any rate without audible damage.
#include "stored_sound.h"
#include "test_files.h"
#include "wav_decode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// A sine sampled at the given rate. The default amplitude of half the full scale leaves room for a
// filter to overshoot without clipping.
std::vector<double> Tone(uint32_t rate, double hertz, size_t count, double amplitude = 0.5) {
    std::vector<double> v(count);
    for (size_t i = 0; i < count; ++i)
        v[i] = amplitude * std::sin(2 * std::numbers::pi * hertz * double(i) / rate);
    return v;
}

// Root mean square over the middle half, away from the filter's edges.
double MiddleRms(const std::vector<int16_t>& s) {
    double sum = 0;
    // Skips the first and last quarter: of 5513 samples, those from 1378 up to 4134 are used.
    const size_t from = s.size() / 4, to = s.size() * 3 / 4;
    for (size_t i = from; i < to; ++i)
        sum += (s[i] / 32768.0) * (s[i] / 32768.0);
    return std::sqrt(sum / double(to - from));
}

TEST(StoredSound, KeepsSamplesAlreadyAtTheStoredRate) {
    std::vector<int16_t> samples;
    // Steps of 37 from -32768 up to 32759 and round again, nearly three times in 5000 samples, so
    // values from the whole range are tried. They must come back exactly, which allows no
    // filtering and no rounding loss on the way through decoding.
    for (int i = 0; i < 5000; ++i)
        samples.push_back(int16_t(i * 37 % 65536 - 32768));
    voicepack::DecodedSound sound;
    std::string error;
    ASSERT_TRUE(voicepack::DecodeWav(
        voicepack_test::Wav(1, 1, 11025, 16, voicepack_test::Pcm16(samples)), sound, error));
    EXPECT_EQ(voicepack::ToStoredSamples(sound), samples);
}

TEST(StoredSound, ConvertsOtherRatesKeepingSpeechAndDroppingWhatCannotBeStored) {
    // The RMS of a sine is its amplitude divided by the square root of 2, here about 0.354.
    // Dividing by it turns the measured level into a gain.
    const double amplitudeRms = 0.5 / std::sqrt(2.0);
    const struct {
        uint32_t rate;
        double hertz;
        double gain; // expected RMS relative to the input's
        double tolerance;
    } cases[] = {
        {22050, 1000, 1.0, 0.01}, // espeak-ng's rate: speech passes
        {44100, 4000, 1.0, 0.02}, {48000, 300, 1.0, 0.01}, {8000, 1000, 1.0, 0.01}, // up-sampled
        {22050, 8000, 0.0, 0.01}, // above 5512 Hz: would alias, filtered out
        {48000, 7000, 0.0, 0.01},
    };
    for (const auto& c : cases) {
        // Half a second of sound at each rate.
        voicepack::DecodedSound sound{c.rate, Tone(c.rate, c.hertz, c.rate / 2)};
        const std::vector<int16_t> out = voicepack::ToStoredSamples(sound);
        // The length is rounded up so that a last partial sample is kept: 11025 samples at 22050
        // Hz make 5512.5, so 5513 are expected.
        EXPECT_EQ(out.size(), size_t((uint64_t(c.rate / 2) * 11025 + c.rate - 1) / c.rate))
            << c.rate;
        EXPECT_NEAR(MiddleRms(out) / amplitudeRms, c.gain, c.tolerance)
            << c.rate << " Hz, tone " << c.hertz;
    }
}

TEST(StoredSound, ClipsAndSilencesWhatIsOutOfRange) {
    // Full scale is 32768, so 0.25 becomes 8192. 2.0 and -2.0 stop at the two ends of the 16-bit
    // range, and a value that is not a number becomes silence.
    voicepack::DecodedSound sound{11025, {2.0, -2.0, std::nan(""), 0.25}};
    EXPECT_EQ(voicepack::ToStoredSamples(sound), (std::vector<int16_t>{32767, -32768, 0, 8192}));
}

TEST(StoredSound, IsACompletePcmWaveFile) {
    const std::vector<int16_t> samples{1, -2, 300};
    const std::string file = voicepack::StoredWavFile(samples);
    // Builds the same file with the test helper, so header fields and sizes are compared as well
    // as the samples.
    const std::string expected =
        voicepack_test::Wav(1, 1, 11025, 16, voicepack_test::Pcm16(samples));
    EXPECT_EQ(file, expected);
}

} // namespace
