/*
 * Builds a 32-bit PE file in memory whose single section is a resource tree of three levels: type,
 * name, language. WriteResourceModule checks the ids and sorts the resources into nested maps,
 * SectionWriter turns those into the section's bytes, and the headers are then written in front,
 * with the checksum last. SectionWriter makes two passes over the maps: Plan fixes the offsets,
 * then Write fills in the bytes, so an entry can point at a region that is not written yet. The
 * maps hold pointers to the caller's data, which must stay unchanged until the section is done.
 */
#include "resource_module.h"

#include "little_endian.h"

#include <algorithm>
#include <map>

namespace voicepack {

namespace {

constexpr uint32_t kFileAlign = 0x200;
constexpr uint32_t kSectionAlign = 0x1000;
constexpr uint32_t kImageBase = 0x10000000;
constexpr uint32_t kPeOffset = 0x48; // after the DOS header and its stub
// Also the file offset of the section. The headers end at 0x168 (0x48 + 4 + 20 + 0xE0 + 40), so
// they fit in one 0x200 block.
constexpr uint32_t kHeadersSize = 0x200;
constexpr uint32_t kSectionRva = 0x1000;
constexpr uint32_t kMaxSection = 0x40000000; // 1 GiB keeps every offset far from overflow
// The top bit of an entry's second field marks a subdirectory; kNamed is the same bit in the first
// field, marking a string offset. Section offsets stay too small to need that bit.
constexpr uint32_t kSubdirectory = 0x80000000;
constexpr uint32_t kNamed = 0x80000000;

// Rounds up to a multiple of a: Align(0x201, 0x200) is 0x400, and 0x400 stays 0x400.
uint32_t Align(uint32_t v, uint32_t a) {
    return (v + a - 1) / a * a;
}

// Named entries first, by name; then numbered ones, by number: the order the loader's binary
// search expects.
struct IdOrder {
    // The number is ignored when both have a name, so ids with the same name are one key whatever
    // their numbers.
    bool operator()(const ResourceId& a, const ResourceId& b) const {
        const bool an = !a.name.empty(), bn = !b.name.empty();
        if (an != bn)
            return an;
        return an ? a.name < b.name : a.number < b.number;
    }
};

using NameMap = std::map<ResourceId, const std::string*, IdOrder>;
using TypeMap = std::map<ResourceId, NameMap, IdOrder>;

// The resource section's layout: every directory, then the data entries, the name strings
// and the data, each in its own region.
struct Layout {
    uint32_t typeDirs = 0, languageDirs = 0, dataEntries = 0, strings = 0, data = 0, end = 0;
};

uint32_t DirectorySize(size_t entries) {
    return 16 + 8 * uint32_t(entries);
}

// The PE checksum: 16-bit one's-complement style sum of the file with the field itself taken
// as zero, plus the file's length.
uint32_t Checksum(const std::string& file, size_t fieldAt) {
    uint64_t sum = 0;
    for (size_t i = 0; i < file.size(); i += 2) {
        // fieldAt must be even, or neither half of the field would be skipped.
        if (i == fieldAt || i == fieldAt + 2)
            continue;
        uint32_t word = uint8_t(file[i]);
        if (i + 1 < file.size())
            word |= uint32_t(uint8_t(file[i + 1])) << 8;
        sum += word;
        // Folding the carry back in keeps the sum small: 0xFFFF + 2 = 0x10001 becomes 2.
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    return uint32_t(sum) + uint32_t(file.size());
}

class SectionWriter {
public:
    SectionWriter(const TypeMap& types, std::string& out) : types_(types), out_(out) {}

    bool Write(std::string& error) {
        if (!Plan(error))
            return false;
        out_.assign(layout_.end, '\0');
        // Plan reserved room in map order, so walking the maps in the same order and advancing
        // these cursors by the same sizes lands on the planned slots.
        uint32_t typeDir = layout_.typeDirs, languageDir = layout_.languageDirs;
        uint32_t dataEntry = layout_.dataEntries;
        WriteDirectoryHead(0, types_);
        size_t typeIndex = 0;
        for (const auto& [type, names] : types_) {
            WriteEntry(0, typeIndex++, type, kSubdirectory | typeDir);
            WriteDirectoryHead(typeDir, names);
            size_t nameIndex = 0;
            for (const auto& [name, data] : names) {
                WriteEntry(typeDir, nameIndex++, name, kSubdirectory | languageDir);
                // One language, neutral: found whatever the thread's language is.
                Write16(out_, languageDir + 14, 1);
                Write32(out_, languageDir + 16, 0);
                Write32(out_, languageDir + 20, dataEntry);
                // A data entry holds an address relative to the image, hence kSectionRva; the
                // offsets in directory entries are relative to the section.
                Write32(out_, dataEntry, kSectionRva + dataAt_.at(*data));
                Write32(out_, dataEntry + 4, uint32_t(data->size()));
                languageDir += DirectorySize(1);
                dataEntry += 16;
            }
            typeDir += DirectorySize(names.size());
        }
        for (const auto& [text, at] : stringAt_) {
            // The length in characters, then the text without a terminator. Widening byte by byte
            // gives correct UTF-16 because names hold only A-Z and 0-9.
            Write16(out_, at, uint32_t(text.size()));
            for (size_t i = 0; i < text.size(); ++i)
                Write16(out_, at + 2 + 2 * i, uint8_t(text[i]));
        }
        for (const auto& [bytes, at] : dataAt_)
            std::copy(bytes.begin(), bytes.end(), out_.begin() + at);
        return true;
    }

private:
    // For a numbered type with one resource named "AB", the root takes 24 bytes, the type
    // directory starts at 24, the language directory at 48, the data entry at 72 and the strings
    // at 88. The name takes 2 + 4 bytes, so the data starts at 94 rounded up to 96.
    bool Plan(std::string& error) {
        uint64_t at = DirectorySize(types_.size());
        layout_.typeDirs = uint32_t(at);
        size_t resources = 0;
        for (const auto& [type, names] : types_) {
            at += DirectorySize(names.size());
            resources += names.size();
            AddString(type);
            for (const auto& [name, data] : names)
                AddString(name);
        }
        layout_.languageDirs = uint32_t(at);
        at += uint64_t(DirectorySize(1)) * resources;
        layout_.dataEntries = uint32_t(at);
        at += 16 * uint64_t(resources);
        layout_.strings = uint32_t(at);
        for (auto& [text, offset] : stringAt_) {
            offset = uint32_t(at);
            at += 2 + 2 * text.size();
        }
        // Offsets are given out only once the map is complete, in the order of the bytes, so the
        // order of the caller's list does not affect the layout.
        for (const auto& [type, names] : types_)
            for (const auto& [name, data] : names)
                dataAt_.emplace(*data, 0);
        layout_.data = Align(uint32_t(at), 8);
        at = layout_.data;
        for (auto& [bytes, offset] : dataAt_) {
            // Compared in 64 bits before the narrowing casts below, which could otherwise drop
            // high bits.
            if (at + bytes.size() > kMaxSection) {
                error = "the resources come to more than 1 GiB";
                return false;
            }
            offset = uint32_t(at);
            at = Align(uint32_t(at + bytes.size()), 8);
        }
        layout_.end = uint32_t(at);
        return true;
    }

    void AddString(const ResourceId& id) {
        if (!id.name.empty())
            stringAt_.emplace(id.name, 0);
    }

    template <class Map>
    void WriteDirectoryHead(uint32_t at, const Map& entries) {
        size_t named = 0;
        for (const auto& entry : entries)
            named += entry.first.name.empty() ? 0 : 1;
        Write16(out_, at + 12, uint32_t(named));
        Write16(out_, at + 14, uint32_t(entries.size() - named));
    }

    void WriteEntry(uint32_t directory, size_t index, const ResourceId& id, uint32_t target) {
        const size_t at = directory + 16 + 8 * index;
        Write32(out_, at, id.name.empty() ? id.number : kNamed | stringAt_.at(id.name));
        Write32(out_, at + 4, target);
    }

    const TypeMap& types_;
    std::string& out_;
    Layout layout_;
    std::map<std::string, uint32_t> stringAt_; // name -> offset of its counted UTF-16 text
    std::map<std::string, uint32_t> dataAt_;   // bytes -> offset, so equal data is stored once
};

std::string IdText(const ResourceId& id) {
    if (!id.name.empty())
        return id.name;
    std::string text(1, '#');
    text += std::to_string(id.number);
    return text;
}

} // namespace

bool IsResourceName(std::string_view name) {
    if (name.empty() || name.size() > 64)
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

bool WriteResourceModule(const std::vector<Resource>& resources, std::string& module,
                         std::string& error) {
    TypeMap types;
    for (const Resource& r : resources) {
        for (const ResourceId* id : {&r.type, &r.name}) {
            // An id without a name needs a non-zero number, so a default-constructed one is
            // refused.
            if (!id->name.empty() ? !IsResourceName(id->name) : id->number == 0) {
                error = "the resource name \"" + IdText(*id) + "\" cannot be stored";
                return false;
            }
        }
        // emplace leaves an existing entry alone and reports it, which catches a repeated pair of
        // type and name.
        if (!types[r.type].emplace(r.name, &r.data).second) {
            error = "the resource " + IdText(r.type) + "/" + IdText(r.name) + " is there twice";
            return false;
        }
    }
    if (types.empty()) {
        error = "there are no resources";
        return false;
    }
    for (const auto& [type, names] : types) {
        // A directory head counts its entries in 16-bit fields.
        if (names.size() > 0xFFFF) {
            error = "there are more than 65535 resources of type " + IdText(type);
            return false;
        }
    }
    std::string section;
    if (!SectionWriter(types, section).Write(error))
        return false;

    const uint32_t sectionSize = uint32_t(section.size());
    // The file holds whole 0x200 blocks, while the headers also record the unpadded size: a
    // section of 0x1234 bytes takes 0x1400 in the file.
    const uint32_t rawSize = Align(sectionSize, kFileAlign);
    module.assign(kHeadersSize + rawSize, '\0');
    std::copy(section.begin(), section.end(), module.begin() + kHeadersSize);

    // DOS header; its program only exits (mov ax, 4C01h; int 21h).
    module[0] = 'M';
    module[1] = 'Z';
    Write16(module, 0x02, kPeOffset); // bytes in the last page
    Write16(module, 0x04, 1);         // pages
    Write16(module, 0x08, 4);         // header paragraphs
    Write16(module, 0x0C, 0xFFFF);    // most memory
    Write16(module, 0x10, 0xB8);      // stack
    Write16(module, 0x18, 0x40);      // relocation table
    Write32(module, 0x3C, kPeOffset);
    const unsigned char stub[] = {0xB8, 0x01, 0x4C, 0xCD, 0x21};
    // The 5 bytes end at 0x45, before the PE signature at 0x48. The 4 header paragraphs set above
    // make DOS load the program from 0x40.
    std::copy(std::begin(stub), std::end(stub), module.begin() + 0x40);

    const size_t pe = kPeOffset;
    module.replace(pe, 4, std::string("PE\0\0", 4));
    const size_t coff = pe + 4;
    Write16(module, coff + 0, 0x014C);  // i386
    Write16(module, coff + 2, 1);       // sections
    Write16(module, coff + 16, 0xE0);   // optional header size
    Write16(module, coff + 18, 0x2102); // executable image, 32-bit machine, DLL

    const size_t opt = coff + 20;
    Write16(module, opt + 0, 0x010B);       // PE32
    Write32(module, opt + 8, rawSize);      // initialised data
    Write32(module, opt + 16, 0);           // no entry point
    Write32(module, opt + 20, kSectionRva); // base of code
    Write32(module, opt + 24, kSectionRva); // base of data
    Write32(module, opt + 28, kImageBase);
    Write32(module, opt + 32, kSectionAlign);
    Write32(module, opt + 36, kFileAlign);
    Write16(module, opt + 40, 4); // operating system 4.0
    Write16(module, opt + 48, 4); // subsystem 4.0
    // The size in memory counts whole pages: a section of 0x1234 bytes gives 0x1000 + 0x2000 =
    // 0x3000.
    Write32(module, opt + 56, kSectionRva + Align(sectionSize, kSectionAlign)); // image size
    Write32(module, opt + 60, kHeadersSize);
    Write16(module, opt + 68, 2);      // Windows GUI
    Write16(module, opt + 70, 0x0500); // no SEH, NX compatible
    Write32(module, opt + 72, 0x100000);
    Write32(module, opt + 76, 0x1000);
    Write32(module, opt + 80, 0x100000);
    Write32(module, opt + 84, 0x1000);
    Write32(module, opt + 92, 16); // data directories
    // Entry 2 of the data directories is the resource table. The 16 entries fill the optional
    // header exactly: 96 + 16 * 8 = 0xE0.
    const size_t resourceDirectory = opt + 96 + 2 * 8;
    Write32(module, resourceDirectory, kSectionRva);
    Write32(module, resourceDirectory + 4, sectionSize);

    const size_t header = opt + 0xE0;
    module.replace(header, 6, ".rsrc\0", 6);
    Write32(module, header + 8, sectionSize);
    Write32(module, header + 12, kSectionRva);
    Write32(module, header + 16, rawSize);
    Write32(module, header + 20, kHeadersSize);
    Write32(module, header + 36, 0x40000040); // initialised data, readable

    const size_t checksumAt = opt + 64;
    // Must come last, because the sum covers the headers and the section.
    Write32(module, checksumAt, Checksum(module, checksumAt));
    return true;
}

} // namespace voicepack
