/*
 * Lists the resources of a PE image held in memory. ReadPeResources checks the headers, collects
 * the section table and uses it to turn the resource directory's virtual address into file bytes.
 * DirectoryReader then walks three fixed levels, type, name and language, and adds one entry for
 * each name that has a language directory. Multi-byte fields are read through Span, which refuses
 * a read past its end. A failure at any step gives a list that holds only an error.
 */
#include "support/pe_resources.h"

namespace tools {

namespace {

// In the first word of a directory entry this bit marks a text name, in the second a subdirectory.
// The other 31 bits are then an offset from the root of the resource directory.
constexpr std::uint32_t kHighBit = 0x80000000u;
// A directory may name the same subdirectory many times: a file of a few
// megabytes could so stand for billions of entries.
constexpr std::size_t kMaxEntries = 1u << 20;

// Little-endian reads that fail instead of leaving the bytes they cover.
class Span {
public:
    Span() = default;
    Span(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t Size() const { return size_; }
    // Compares by subtraction, which cannot wrap once offset <= size_ holds. With size 10, offset
    // 8 and length 4 the test is 4 <= 2, so it fails. A length of 0 right at the end passes.
    bool Has(std::uint64_t offset, std::uint64_t length) const {
        return offset <= size_ && length <= size_ - offset;
    }
    // On failure out keeps its old value.
    bool U16(std::uint64_t offset, std::uint32_t& out) const {
        if (!Has(offset, 2))
            return false;
        out = static_cast<std::uint32_t>(data_[offset] | data_[offset + 1] << 8);
        return true;
    }
    bool U32(std::uint64_t offset, std::uint32_t& out) const {
        if (!Has(offset, 4))
            return false;
        // Each byte is widened before the shift; as an int, a byte of 0x80 or more shifted by 24
        // would reach the sign bit.
        out = static_cast<std::uint32_t>(data_[offset]) |
              static_cast<std::uint32_t>(data_[offset + 1]) << 8 |
              static_cast<std::uint32_t>(data_[offset + 2]) << 16 |
              static_cast<std::uint32_t>(data_[offset + 3]) << 24;
        return true;
    }
    // Bytes [offset, offset + length), cut to what there is.
    Span Part(std::uint64_t offset, std::uint64_t length) const {
        if (offset >= size_)
            return Span();
        std::uint64_t rest = size_ - offset;
        return Span(data_ + offset, static_cast<std::size_t>(length < rest ? length : rest));
    }

private:
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

// Where a section lies in memory, and how many bytes it has in the file and from where.
struct Section {
    std::uint32_t address, rawSize, rawOffset;
};

// The file's bytes from a virtual address to the end of its section's data.
Span AtAddress(Span file, const std::vector<Section>& sections, std::uint32_t rva) {
    // The first test keeps rva - s.address from wrapping. With a section at 0x1000 whose data
    // starts at 0x200 in the file, rva 0x1010 gives file offset 0x210 and the section's remaining
    // bytes. An address in no section gives an empty Span.
    for (const Section& s : sections)
        if (rva >= s.address && rva - s.address < s.rawSize) {
            std::uint64_t inside = rva - s.address;
            return file.Part(std::uint64_t(s.rawOffset) + inside, s.rawSize - inside);
        }
    return Span();
}

// Keeps a reference to the section list, which must outlive the reader. The entry count runs on
// over the whole walk, so a reader serves one Read.
class DirectoryReader {
public:
    DirectoryReader(Span file, const std::vector<Section>& sections, Span root)
        : file_(file), sections_(sections), root_(root) {}

    // On false, out may already hold some resources; the caller drops them. The nesting is fixed
    // at three levels, so a directory that points back at itself cannot make the walk endless.
    bool Read(PeResourceList& out) {
        std::vector<Entry> types;
        if (!Entries(0, types))
            return false;
        for (const Entry& type : types) {
            if (!type.directory)
                continue; // not a type: nothing FindResource could reach
            std::vector<Entry> names;
            if (!Entries(type.offset, names))
                return false;
            for (const Entry& name : names) {
                if (!name.directory)
                    continue;
                std::vector<Entry> languages;
                if (!Entries(name.offset, languages))
                    return false;
                PeResource resource{type.name, name.name, false};
                // One language with its data in place is enough. A bad data entry only leaves the
                // flag false and does not fail the read.
                for (const Entry& language : languages)
                    if (!language.directory && Loadable(language.offset))
                        resource.loadable = true;
                out.resources.push_back(std::move(resource));
            }
        }
        return true;
    }

private:
    // The offset leads to another directory or to a data entry, depending on the flag; both are
    // counted from the root.
    struct Entry {
        std::string name;
        bool directory;
        std::uint32_t offset;
    };

    // Reads one directory: the two counts at offsets 12 and 14 of its header, then 8-byte entries
    // from offset 16, named and numbered alike.
    bool Entries(std::uint32_t at, std::vector<Entry>& out) {
        std::uint32_t named = 0, numbered = 0;
        if (!root_.U16(std::uint64_t(at) + 12, named) ||
            !root_.U16(std::uint64_t(at) + 14, numbered))
            return false;
        std::uint32_t count = named + numbered;
        // The whole table is checked at once, which is why the reads in the loop can ignore their
        // results.
        if (!root_.Has(std::uint64_t(at) + 16, std::uint64_t(count) * 8))
            return false;
        // A directory reached twice is counted twice, and the limit is tested before its entries
        // are stored.
        visited_ += count;
        if (visited_ > kMaxEntries)
            return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint64_t entry = std::uint64_t(at) + 16 + std::uint64_t(i) * 8;
            std::uint32_t id = 0, data = 0;
            root_.U32(entry, id);
            root_.U32(entry + 4, data);
            Entry e;
            if (id & kHighBit) {
                if (!NameAt(id & ~kHighBit, e.name))
                    return false;
            } else {
                // A numbered entry keeps its low 16 bits, so id 6 becomes "#6".
                e.name = "#" + std::to_string(id & 0xFFFF);
            }
            e.directory = (data & kHighBit) != 0;
            e.offset = data & ~kHighBit;
            out.push_back(std::move(e));
        }
        return true;
    }

    // A counted UTF-16 name; what is not ASCII shows as '?'.
    bool NameAt(std::uint32_t at, std::string& out) {
        // The length counts 16-bit units, not bytes, hence the doubling in the check.
        std::uint32_t length = 0;
        if (!root_.U16(at, length) || !root_.Has(std::uint64_t(at) + 2, std::uint64_t(length) * 2))
            return false;
        out.clear();
        for (std::uint32_t i = 0; i < length; ++i) {
            std::uint32_t unit = 0;
            root_.U16(std::uint64_t(at) + 2 + std::uint64_t(i) * 2, unit);
            out += unit >= 0x20 && unit < 0x7F ? static_cast<char>(unit) : '?';
        }
        return true;
    }

    // The data entry lies in the directory and its bytes in the file.
    bool Loadable(std::uint32_t at) {
        // Unlike the offsets in the directories, the data's place is a virtual address and has to
        // go through the section table. The data must fit in what is left of that one section.
        std::uint32_t rva = 0, size = 0;
        if (!root_.U32(at, rva) || !root_.U32(std::uint64_t(at) + 4, size))
            return false;
        return AtAddress(file_, sections_, rva).Has(0, size);
    }

    Span file_;
    const std::vector<Section>& sections_;
    Span root_;
    std::size_t visited_ = 0;
};

// Starts from a fresh list, so a refused file never shows resources read before the damage.
PeResourceList Refused(const char* why) {
    PeResourceList list;
    list.error = why;
    return list;
}

} // namespace

PeResourceList ReadPeResources(const std::vector<std::uint8_t>& bytes) {
    Span file(bytes.data(), bytes.size());
    std::uint32_t pe = 0;
    // The length test must come first: it guards the direct reads of bytes[0] and bytes[1]. The
    // header offset at 0x3C ends exactly at byte 64.
    if (!file.Has(0, 64) || bytes[0] != 'M' || bytes[1] != 'Z' || !file.U32(0x3C, pe))
        return Refused("not a Windows module (no MZ header)");
    std::uint32_t signature = 0;
    if (!file.U32(pe, signature) || signature != 0x00004550)
        return Refused("not a Windows module (no PE header)");
    // Kept in 64 bits, since pe comes from the file and may lie close to the 32-bit limit.
    std::uint64_t coff = std::uint64_t(pe) + 4;
    std::uint32_t sectionCount = 0, optionalSize = 0, magic = 0;
    if (!file.U16(coff + 2, sectionCount) || !file.U16(coff + 16, optionalSize))
        return Refused("truncated in its file header");
    std::uint64_t optional = coff + 20;
    if (!file.Has(optional, optionalSize) || !file.U16(optional, magic))
        return Refused("truncated in its optional header");
    // The directory count sits at 92 in PE32 and at 108 in PE32+, whose header has wider fields. 0
    // stands for an unknown format.
    std::uint64_t countAt = magic == 0x10B ? 92 : magic == 0x20B ? 108 : 0;
    if (countAt == 0)
        return Refused("neither a PE32 nor a PE32+ image");
    // Cut to the declared size, so that the directory reads cannot run on into the section table.
    Span header = file.Part(optional, optionalSize);
    std::uint32_t directoryCount = 0, resourceRva = 0, resourceSize = 0;
    if (!header.U32(countAt, directoryCount))
        return Refused("truncated in its optional header");
    // Resources are the third directory, so two 8-byte entries are skipped after the count: 92 + 4
    // + 16 = 112 in PE32, 128 in PE32+.
    std::uint64_t resourceEntry = countAt + 4 + 2 * 8;
    if (directoryCount < 3 || !header.U32(resourceEntry, resourceRva) ||
        !header.U32(resourceEntry + 4, resourceSize) || resourceRva == 0)
        return PeResourceList{}; // a module without resources

    std::vector<Section> sections;
    std::uint64_t table = optional + optionalSize;
    // Each record has 40 bytes. With the whole table checked, the reads below cannot fail.
    if (!file.Has(table, std::uint64_t(sectionCount) * 40))
        return Refused("truncated in its section table");
    for (std::uint32_t i = 0; i < sectionCount; ++i) {
        std::uint64_t at = table + std::uint64_t(i) * 40;
        Section s{};
        file.U32(at + 12, s.address);
        file.U32(at + 16, s.rawSize);
        file.U32(at + 20, s.rawOffset);
        sections.push_back(s);
    }
    // The root reaches to the end of its section's data; resourceSize does not limit it.
    Span root = AtAddress(file, sections, resourceRva);
    if (root.Size() == 0)
        return Refused("its resource directory lies outside the file");
    PeResourceList list;
    DirectoryReader reader(file, sections, root);
    if (!reader.Read(list))
        return Refused("its resource directory is damaged or truncated");
    return list;
}

} // namespace tools
