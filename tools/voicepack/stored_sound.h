// What a pack stores for each word: a complete WAV file, mono 16-bit PCM at 11025 Hz. winmm
// plays it on any system without a codec, and a capture of the sound device holds exactly its
// samples.
#pragma once

#include "wav_decode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace voicepack {

constexpr uint32_t kStoredRate = 11025;

// The sound at kStoredRate, rounded to 16 bits. A sound already at that rate keeps its samples
// (16-bit mono input comes out unchanged); any other rate goes through a windowed-sinc filter
// that also removes what lies above the new rate's half.
std::vector<int16_t> ToStoredSamples(const DecodedSound& sound);

// The RIFF WAVE file of those samples.
std::string StoredWavFile(const std::vector<int16_t>& samples);

} // namespace voicepack
