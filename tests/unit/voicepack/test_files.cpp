/*
 * Builds small WAV files for the tests and reads finished modules back without using the module
 * writer's code. The ModuleReader constructor checks the headers and keeps the positions that
 * later reads start from, or leaves a reason in error_. Find, DataRva and Names then walk the
 * resource directories through Lookup, a binary search like the loader's, so entries stored in the
 * wrong order are missed just as they would be in real use. Reads go through U16, which gives 0
 * beyond the end of the module.
 */
#include "test_files.h"

#include "little_endian.h"

namespace voicepack_test {

namespace {} // namespace

// The data goes in unchanged and is not checked against the format, so the caller has to pass
// whole frames.
std::string Wav(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                std::string_view data) {
    std::string fmt;
    voicepack::Append16(fmt, tag);
    voicepack::Append16(fmt, channels);
    voicepack::Append32(fmt, rate);
    // Bytes per second: 11025 Hz, one channel and 16 bits give 22050.
    voicepack::Append32(fmt, rate * channels * bits / 8);
    voicepack::Append16(fmt, uint32_t(channels * bits / 8));
    voicepack::Append16(fmt, bits);
    std::string wav = "RIFF";
    // Counts everything after this field: "WAVE", the format chunk with its 8-byte header, and the
    // data chunk with its own. With the 16-byte format that is 36 plus the data, so 44 for four
    // 16-bit samples.
    voicepack::Append32(wav, uint32_t(4 + 8 + fmt.size() + 8 + data.size()));
    wav += "WAVEfmt ";
    voicepack::Append32(wav, uint32_t(fmt.size()));
    wav += fmt;
    wav += "data";
    voicepack::Append32(wav, uint32_t(data.size()));
    wav += data;
    return wav;
}

std::string Pcm16(const std::vector<int16_t>& samples) {
    std::string bytes;
    // The cast keeps the bit pattern of negative samples: -2 is stored as FE FF.
    for (int16_t s : samples)
        voicepack::Append16(bytes, uint16_t(s));
    return bytes;
}

ModuleReader::ModuleReader(std::string module) : module_(std::move(module)) {
    if (module_.size() < 0x200 || module_.substr(0, 2) != "MZ") {
        error_ = "no DOS header";
        return;
    }
    // The DOS header holds the position of the PE header at 0x3C.
    const uint32_t pe = U32(0x3C);
    // Room for the signature (4), the COFF header (20), a PE32 optional header (0xE0) and one
    // section header (40), so the fields read below lie inside the file.
    if (pe + 4 + 20 + 0xE0 + 40 > module_.size() ||
        module_.substr(pe, 4) != std::string("PE\0\0", 4)) {
        error_ = "no PE header";
        return;
    }
    optional_ = pe + 24;
    // The section table follows the optional header, whose size is in the COFF header at offset
    // 16, after the 4-byte signature.
    section_ = optional_ + U16(pe + 4 + 16);
    rsrcRva_ = Field32(96 + 2 * 8);
    rsrcSize_ = Field32(96 + 2 * 8 + 4);
    // Directory offsets count from the start of the resource directory, but are added to the
    // section's file position below. That works only if both start at the same place.
    if (SectionField32(12) != rsrcRva_) {
        error_ = "the resource directory is not the section's start";
        return;
    }
    rsrcFile_ = SectionField32(20);
    // Added in 64 bits, since two large 32-bit values could wrap round and seem to fit.
    if (uint64_t(rsrcFile_) + rsrcSize_ > module_.size())
        error_ = "the section lies outside the file";
}

uint32_t ModuleReader::U32(size_t at) const {
    return uint32_t(U16(at)) | uint32_t(U16(at + 2)) << 16;
}
uint16_t ModuleReader::U16(size_t at) const {
    if (at + 2 > module_.size())
        return 0;
    return uint16_t(uint8_t(module_[at]) | uint8_t(module_[at + 1]) << 8);
}
uint32_t ModuleReader::Field32(size_t offset) const {
    return U32(optional_ + offset);
}
uint16_t ModuleReader::CoffField16(size_t offset) const {
    // The 20-byte COFF header ends where the optional header begins.
    return U16(optional_ - 20 + offset);
}
uint32_t ModuleReader::SectionField32(size_t offset) const {
    return U32(section_ + offset);
}

// A stored name is a 16-bit length and then UTF-16 units. Each unit is cut down to one char, which
// is enough for ASCII names. The caller removes the high bit from the offset first.
std::string ModuleReader::NameAt(uint32_t offset) const {
    const size_t at = rsrcFile_ + offset;
    std::string name;
    for (size_t i = 0; i < U16(at); ++i)
        name.push_back(char(U16(at + 2 + 2 * i)));
    return name;
}

std::optional<uint32_t> ModuleReader::Lookup(uint32_t directory, const Key& key) const {
    const size_t at = rsrcFile_ + directory;
    // A directory has a 16-byte header with the two counts at 12 and 14, then 8-byte entries, the
    // named ones first. The result is the entry's second half, whose high bit marks a
    // subdirectory.
    const size_t named = U16(at + 12), ids = U16(at + 14);
    // Binary search among the named entries, or among the numbered ones after them.
    long low = key.name.empty() ? long(named) : 0;
    long high = key.name.empty() ? long(named + ids) - 1 : long(named) - 1;
    // Signed positions are needed because high becomes -1 when the key sorts before the first
    // entry. Looking for H1 among the eight sample names tries 1N at 3, AM at 5 and finds it at 6.
    while (low <= high) {
        const long mid = (low + high) / 2;
        const size_t entry = at + 16 + 8 * size_t(mid);
        const uint32_t id = U32(entry);
        int order;
        if (key.name.empty())
            order = key.number < id ? -1 : key.number > id ? 1 : 0;
        else
            order = key.name.compare(NameAt(id & 0x7FFFFFFF));
        if (order == 0)
            return U32(entry + 4);
        if (order < 0)
            high = mid - 1;
        else
            low = mid + 1;
    }
    return std::nullopt;
}

// Goes down three levels: type, name, language. The high bit must be set on the first two results
// and clear on the last, which leads to the data entry.
std::optional<uint32_t> ModuleReader::DataEntry(const Key& type, const Key& name) const {
    if (!Valid())
        return std::nullopt;
    const auto names = Lookup(0, type);
    if (!names || !(*names & 0x80000000))
        return std::nullopt;
    const auto languages = Lookup(*names & 0x7FFFFFFF, name);
    if (!languages || !(*languages & 0x80000000))
        return std::nullopt;
    const size_t languageDir = rsrcFile_ + (*languages & 0x7FFFFFFF);
    if (U16(languageDir + 12) + U16(languageDir + 14) == 0)
        return std::nullopt;
    // Takes the first language, whichever it is: 16 skips the directory header and 4 the language
    // number.
    const uint32_t entry = U32(languageDir + 16 + 4);
    if (entry & 0x80000000)
        return std::nullopt;
    return entry;
}

std::optional<std::string> ModuleReader::Find(const Key& type, const Key& name) const {
    const auto entry = DataEntry(type, name);
    if (!entry)
        return std::nullopt;
    const uint32_t rva = U32(rsrcFile_ + *entry), size = U32(rsrcFile_ + *entry + 4);
    // The first test keeps the subtraction in the second from wrapping below zero.
    if (rva < rsrcRva_ || uint64_t(rva - rsrcRva_) + size > rsrcSize_)
        return std::nullopt;
    // The data entry holds an address in memory, not in the file. Its distance from the section's
    // start is the same in both, so it is added to the section's file position.
    return module_.substr(rsrcFile_ + (rva - rsrcRva_), size);
}

uint32_t ModuleReader::DataRva(const Key& type, const Key& name) const {
    const auto entry = DataEntry(type, name);
    return entry ? U32(rsrcFile_ + *entry) : 0;
}

std::vector<std::string> ModuleReader::Names(const Key& type) const {
    std::vector<std::string> names;
    const auto dir = Valid() ? Lookup(0, type) : std::nullopt;
    if (!dir)
        return names;
    const size_t at = rsrcFile_ + (*dir & 0x7FFFFFFF);
    const size_t count = size_t(U16(at + 12)) + U16(at + 14);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t id = U32(at + 16 + 8 * i);
        // A set high bit means that the rest is the offset of a name; otherwise the value is the
        // number itself, listed as "#1".
        names.push_back(id & 0x80000000 ? NameAt(id & 0x7FFFFFFF) : "#" + std::to_string(id));
    }
    return names;
}

} // namespace voicepack_test
