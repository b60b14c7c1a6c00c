#include "stored_sound.h"

#include "little_endian.h"

#include <cmath>
#include <numbers>
#include <numeric>

namespace voicepack {

namespace {

int16_t Quantise(double v) {
    if (!(v == v))
        return 0; // NaN from a float file
    const double scaled = std::round(v * 32768.0);
    if (scaled > 32767.0)
        return 32767;
    if (scaled < -32768.0)
        return -32768;
    return int16_t(scaled);
}

// Blackman window over |x| <= 1.
double Window(double x) {
    const double t = std::numbers::pi * (x + 1.0); // 0..2 pi
    return 0.42 - 0.5 * std::cos(t) + 0.08 * std::cos(2.0 * t);
}

// Each output sample sits at input position k * from / to. Its fraction repeats with period
// to / gcd(from, to), so the filter's taps are worked out once per phase; for the odd rate
// with more phases than kMaxPhases the fraction is rounded down to 1 / kMaxPhases.
std::vector<int16_t> Resample(const std::vector<double>& in, uint32_t from, uint32_t to) {
    // Cut-off in cycles per input sample, a little below the lower rate's half, so the
    // transition band stays clear of aliasing.
    const double ratio = double(to) / double(from);
    const double cutoff = 0.5 * 0.92 * (ratio < 1.0 ? ratio : 1.0);
    const double halfWidth = 16.0 / (2.0 * cutoff); // sixteen zero crossings each side
    constexpr uint64_t kMaxPhases = 1024;
    const uint64_t exactPhases = to / std::gcd(from, to);
    const uint64_t phases = exactPhases < kMaxPhases ? exactPhases : kMaxPhases;
    const long span = long(std::ceil(halfWidth)) + 1;
    const size_t taps = size_t(2 * span + 1);

    // taps for phase p, input offsets -span..span around floor(position)
    std::vector<double> kernel(size_t(phases) * taps);
    for (uint64_t p = 0; p < phases; ++p) {
        const double fraction = double(p) / double(phases);
        double weights = 0;
        double* row = &kernel[size_t(p) * taps];
        for (long j = -span; j <= span; ++j) {
            const double x = double(j) - fraction;
            double w = 0;
            if (std::fabs(x) <= halfWidth) {
                const double arg = 2.0 * cutoff * x;
                const double sinc =
                    arg == 0.0 ? 1.0 : std::sin(std::numbers::pi * arg) / (std::numbers::pi * arg);
                w = sinc * Window(x / halfWidth);
            }
            row[j + span] = w;
            weights += w;
        }
        for (size_t j = 0; j < taps; ++j)
            row[j] /= weights; // unit gain for a constant signal
    }

    const size_t outCount = size_t((uint64_t(in.size()) * to + from - 1) / from);
    std::vector<int16_t> out(outCount);
    for (size_t k = 0; k < outCount; ++k) {
        const uint64_t position = uint64_t(k) * from; // in units of 1 / to input samples
        const long base = long(position / to);
        const double* row = &kernel[size_t((position % to) * phases / to) * taps];
        double sum = 0;
        for (long j = -span; j <= span; ++j) {
            const long i = base + j;
            if (i >= 0 && size_t(i) < in.size())
                sum += row[j + span] * in[size_t(i)];
        }
        out[k] = Quantise(sum);
    }
    return out;
}

} // namespace

std::vector<int16_t> ToStoredSamples(const DecodedSound& sound) {
    if (sound.rate == kStoredRate) {
        std::vector<int16_t> out(sound.mono.size());
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = Quantise(sound.mono[i]);
        return out;
    }
    return Resample(sound.mono, sound.rate, kStoredRate);
}

std::string StoredWavFile(const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::string wav;
    wav.reserve(44 + dataBytes);
    wav += "RIFF";
    Append32(wav, 4 + 8 + 16 + 8 + dataBytes);
    wav += "WAVEfmt ";
    Append32(wav, 16);
    Append16(wav, 1);               // PCM
    Append16(wav, 1);               // mono
    Append32(wav, kStoredRate);     // samples per second
    Append32(wav, kStoredRate * 2); // bytes per second
    Append16(wav, 2);               // block
    Append16(wav, 16);              // bits
    wav += "data";
    Append32(wav, dataBytes);
    for (int16_t s : samples)
        Append16(wav, uint16_t(s));
    return wav;
}

} // namespace voicepack
