// Helpers of the voice-pack builder's tests: WAV files made to order, and a reader of the
// resource modules that looks resources up the way the Windows loader does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voicepack_test {

// A RIFF WAVE file: format tag, channels, rate, bits, and the raw sample bytes.
std::string Wav(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                std::string_view data);
std::string Pcm16(const std::vector<int16_t>& samples); // little-endian sample bytes

// A resource type or name as the loader is asked for it: a number or a name.
struct Key {
    uint16_t number = 0;
    std::string name;
};

// Reads a module the writer made, checking the headers a loader relies on.
class ModuleReader {
public:
    explicit ModuleReader(std::string module);
    bool Valid() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

    uint32_t Field32(size_t offsetInOptionalHeader) const;
    uint16_t CoffField16(size_t offset) const;
    uint32_t SectionField32(size_t offset) const; // of the only section header

    // The resource's bytes, found by binary search at each level, as the loader does;
    // nullopt when not found. The language level takes the first entry.
    std::optional<std::string> Find(const Key& type, const Key& name) const;
    uint32_t DataRva(const Key& type, const Key& name) const; // 0 when not found
    // The names of one type's resources, in directory order.
    std::vector<std::string> Names(const Key& type) const;

private:
    uint32_t U32(size_t at) const;
    uint16_t U16(size_t at) const;
    std::optional<uint32_t> Lookup(uint32_t directory, const Key& key) const; // entry value
    std::optional<uint32_t> DataEntry(const Key& type, const Key& name) const;
    std::string NameAt(uint32_t offset) const;

    std::string module_;
    std::string error_;
    size_t optional_ = 0, section_ = 0;
    uint32_t rsrcRva_ = 0, rsrcFile_ = 0, rsrcSize_ = 0;
};

} // namespace voicepack_test
