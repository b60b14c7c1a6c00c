/*
 * Turns a WAV file's bytes into one averaged channel of doubles. DecodeWav walks the chunks after
 * the RIFF head until it meets the sound data; a format chunk must come before that and pass
 * CheckFormat, whose limits let Sample read without checks of its own. The caller's sound is
 * filled in only after the last check, so a failed call leaves it as it was.
 */
#include "wav_decode.h"

#include "little_endian.h"

#include <cstring>

namespace voicepack {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

struct Format {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
};

// Integers are divided by 2^(bits - 1), so the lowest value gives -1 and the highest just under 1.
// Float samples are passed on as they are, even when they lie outside that range or are NaN.
double Sample(std::string_view b, size_t at, const Format& f) {
    switch (f.bits) {
        // 8-bit samples are unsigned: 0 gives -1, 128 gives 0 and 255 gives 127/128.
        case 8: return (int(uint8_t(b[at])) - 128) / 128.0;
        case 16: return int16_t(Read16(b, at)) / 32768.0;
        case 24: {
            // The three bytes go into the top of the word so that the shift back by 8 carries the
            // sign down: FF FF FF becomes 0xFFFFFF00, then -1.
            int32_t v = int32_t(uint32_t(Read16(b, at)) << 8 | uint32_t(uint8_t(b[at + 2])) << 24);
            return (v >> 8) / 8388608.0;
        }
        case 32:
            if (f.tag == kFormatFloat) {
                float v;
                uint32_t raw = Read32(b, at);
                std::memcpy(&v, &raw, 4);
                return double(v);
            }
            return int32_t(Read32(b, at)) / 2147483648.0;
        default: { // 64-bit float
            uint64_t raw = uint64_t(Read32(b, at)) | uint64_t(Read32(b, at + 4)) << 32;
            double v;
            std::memcpy(&v, &raw, 8);
            return v;
        }
    }
}

bool CheckFormat(std::string_view chunk, Format& f, std::string& error) {
    if (chunk.size() < 16) {
        error = "its format chunk is too short";
        return false;
    }
    f.tag = Read16(chunk, 0);
    f.channels = Read16(chunk, 2);
    f.rate = Read32(chunk, 4);
    f.blockAlign = Read16(chunk, 12);
    f.bits = Read16(chunk, 14);
    if (f.tag == kFormatExtensible) {
        // The sub-format GUID's first two bytes are the plain format tag.
        if (chunk.size() < 40) {
            error = "its extensible format chunk is too short";
            return false;
        }
        f.tag = Read16(chunk, 24);
    }
    if (f.tag != kFormatPcm && f.tag != kFormatFloat) {
        error = "it is not PCM (format " + std::to_string(f.tag) +
                "); save it as PCM or floating-point WAV";
        return false;
    }
    const bool intBits = f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
    const bool floatBits = f.bits == 32 || f.bits == 64;
    if ((f.tag == kFormatPcm && !intBits) || (f.tag == kFormatFloat && !floatBits)) {
        error = "it has " + std::to_string(f.bits) + "-bit samples, which are not supported";
        return false;
    }
    if (f.channels == 0 || f.rate == 0 || f.rate > 384000) {
        error = "it needs 1 or more channels and a rate of 1 to 384000 Hz";
        return false;
    }
    // With the checks above, this also makes the block size at least 1, so DecodeWav can divide by
    // it.
    if (f.blockAlign != f.channels * (f.bits / 8)) {
        error = "its block size does not match its channels and sample size";
        return false;
    }
    return true;
}

} // namespace

bool DecodeWav(std::string_view bytes, DecodedSound& sound, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "it is not a WAV file";
        return false;
    }
    Format format;
    bool haveFormat = false;
    std::string_view data;
    bool haveData = false;
    size_t at = 12;
    // Stops at the first data chunk; a tail of fewer than 8 bytes is ignored.
    while (at + 8 <= bytes.size() && !haveData) {
        const std::string_view id = bytes.substr(at, 4);
        const size_t size = Read32(bytes, at + 4);
        const size_t body = at + 8;
        const size_t left = bytes.size() - body;
        if (id == "data") {
            if (!haveFormat) {
                error = "its sound data comes before its format";
                return false;
            }
            // A writer that streamed the file may not have filled in the size: take what is
            // there.
            data = bytes.substr(body, size < left ? size : left);
            haveData = true;
        } else {
            if (size > left) {
                error = "it is cut short";
                return false;
            }
            if (id == "fmt ") {
                if (!CheckFormat(bytes.substr(body, size), format, error))
                    return false;
                haveFormat = true;
            }
            // Chunks start at even offsets: 5 bytes at offset 20 are followed by a padding byte,
            // so the next chunk is at 26.
            at = body + size + (size & 1);
        }
    }
    if (!haveData) {
        error = haveFormat ? "it holds no sound data" : "it has no format chunk";
        return false;
    }
    // Rounds down, so an incomplete last block is dropped: 10 bytes in 4-byte blocks give 2
    // frames.
    const size_t frames = data.size() / format.blockAlign;
    if (frames == 0) {
        error = "it holds no sound";
        return false;
    }
    sound.rate = format.rate;
    sound.mono.assign(frames, 0.0);
    const size_t step = format.bits / 8;
    for (size_t i = 0; i < frames; ++i) {
        double sum = 0;
        for (size_t c = 0; c < format.channels; ++c)
            sum += Sample(data, i * format.blockAlign + c * step, format);
        // The mean, unlike the plain sum, keeps integer samples within -1..1.
        sound.mono[i] = sum / format.channels;
    }
    return true;
}

} // namespace voicepack
