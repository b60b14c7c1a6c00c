// Reading the recordings an author hands in: any RIFF WAVE file with integer PCM (8, 16, 24 or
// 32 bits) or IEEE float samples, any rate, any number of channels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace voicepack {

struct DecodedSound {
    uint32_t rate = 0;
    std::vector<double> mono; // the channels averaged, full scale is -1..1
};

// Decodes a WAV file's bytes. On failure returns false and says why in `error`.
bool DecodeWav(std::string_view bytes, DecodedSound& sound, std::string& error);

} // namespace voicepack
