/*
 * Puts one run of bytes through the readers of sounds, icons and pack texts, the first two also
 * with a few bytes put in front. A reader must either accept without a message or refuse with one,
 * and only what it accepts is examined further. A short accepted sound makes a full round:
 * resampled, written as a WAV and read again. The first broken rule ends the run, so a later
 * reader is reached only when the earlier ones passed.
 */
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "checks.h"
#include "icon_file.h"
#include "pack_texts.h"
#include "stored_sound.h"
#include "wav_decode.h"

namespace fuzzcheck {

namespace {

// Read, or refused with a message: never both, never neither.
std::string Answered(const char* reader, bool ok, const std::string& error) {
    if (ok && !error.empty())
        return std::string(reader) + " read the file and still said \"" + error + "\"";
    if (!ok && error.empty())
        return std::string(reader) + " refused the file without a message";
    return {};
}

std::string CheckWav(std::string_view bytes) {
    voicepack::DecodedSound sound;
    std::string error;
    const bool ok = voicepack::DecodeWav(bytes, sound, error);
    if (auto why = Answered("the WAV reader", ok, error); !why.empty())
        return why;
    if (!ok)
        return {};
    // Rejecting a rate of zero here also keeps the division below defined.
    if (sound.rate == 0 || sound.rate > 384000 || sound.mono.empty())
        return "a WAV read with rate " + std::to_string(sound.rate) + " and " +
               std::to_string(sound.mono.size()) + " frames";
    if (sound.mono.size() > bytes.size())
        return "more frames than bytes";
    // The builder's own next step. Resampling builds a filter per phase of
    // the rates' ratio and runs it per sample: only short sounds at rates
    // of few phases, so a run keeps its pace; the tool's own tests take the rest.
    const double stored = double(sound.mono.size()) * voicepack::kStoredRate / sound.rate;
    // One rate must be a whole multiple of the other, and the sound's at most four times the
    // stored one.
    const bool fewPhases =
        sound.rate <= 4 * voicepack::kStoredRate &&
        (sound.rate % voicepack::kStoredRate == 0 || voicepack::kStoredRate % sound.rate == 0);
    if (stored > double(1 << 13) || !fewPhases)
        return {};
    const std::vector<int16_t> samples = voicepack::ToStoredSamples(sound);
    // One sample either way is left for rounding: an expected 1.5 may come out as 1 or 2.
    if (std::fabs(double(samples.size()) - stored) > 1.0)
        return "stored " + std::to_string(samples.size()) + " samples for " +
               std::to_string(stored);
    const std::string file = voicepack::StoredWavFile(samples);
    voicepack::DecodedSound again;
    if (!voicepack::DecodeWav(file, again, error) || again.rate != voicepack::kStoredRate ||
        again.mono.size() != samples.size())
        return "the stored sound does not read back";
    return {};
}

std::string CheckIcon(std::string_view bytes) {
    std::vector<voicepack::IconPicture> pictures;
    std::string error;
    const bool ok = voicepack::ReadIconFile(bytes, pictures, error);
    if (auto why = Answered("the icon reader", ok, error); !why.empty())
        return why;
    if (!ok)
        return {};
    // The count is taken from the header itself, low byte first, so 2 and 1 give 258. The casts
    // keep a byte above 127 from turning negative.
    const std::size_t count =
        std::size_t(std::uint8_t(bytes[4])) | std::size_t(std::uint8_t(bytes[5])) << 8;
    if (pictures.size() != count || count == 0)
        return "an icon of " + std::to_string(count) + " read as " +
               std::to_string(pictures.size()) + " pictures";
    for (const auto& p : pictures)
        if (p.head.size() != 8 || p.bytes.empty() || p.bytes.size() > bytes.size())
            return "an icon picture out of bounds";
    // A header of 6 bytes and 14 for each picture: two pictures make 34.
    if (voicepack::IconGroup(pictures, 1).size() != 6 + 14 * pictures.size())
        return "an icon group of the wrong size";
    return {};
}

std::string CheckTexts(std::string_view bytes) {
    std::array<std::u16string, 3> texts;
    std::string error;
    const bool ok = voicepack::ReadPackTexts(bytes, texts, error);
    if (auto why = Answered("the texts reader", ok, error); !why.empty())
        return why;
    if (!ok)
        return {};
    for (const auto& t : texts)
        if (t.size() > voicepack::kMaxTextLength)
            return "a pack text of " + std::to_string(t.size()) + " characters";
    // Nothing is asked of the result; the call is there to run the block builder on texts the
    // reader let through.
    voicepack::StringBlock(texts);
    return {};
}

} // namespace

std::string CheckSoundReaders(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The same bytes through every reader, and once with the header each
    // wants, so the fuzzer reaches past the first check of both.
    std::string riff = "RIFF\0\0\0\0WAVE";
    riff.resize(12);
    // The length is given because the text opens with a NUL. The case's first two bytes then land
    // at offsets 4 and 5, where the picture count is read.
    std::string ico("\0\0\1\0", 4);
    // Held in named strings, since the views in the loops below do not keep their text alive.
    const std::string asWav = riff + std::string(bytes);
    const std::string asIcon = ico + std::string(bytes);
    for (std::string_view file : {bytes, std::string_view(asWav)})
        if (auto why = CheckWav(file); !why.empty())
            return why;
    for (std::string_view file : {bytes, std::string_view(asIcon)})
        if (auto why = CheckIcon(file); !why.empty())
            return why;
    return CheckTexts(bytes);
}

} // namespace fuzzcheck
