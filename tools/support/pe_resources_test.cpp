/*
 * Tests the resource reader on small images built in memory. MakeImage lays out a resource tree
 * and wraps it in the headers of a one-section PE32 or PE32+ file. The tests then change or cut
 * single places by their fixed offsets, so a change to the layout in MakeImage has to be followed
 * in them. Listed turns a result into one string, which lets a single comparison cover names,
 * order and loadability.
 */
#include "support/pe_resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

namespace tools {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes in place without a bounds check; the buffer must already reach past at + 1.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = v >> 8 & 0xFF;
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = v >> (8 * i) & 0xFF;
}

// The size has a default, so a test can give just a name where the data does not matter.
struct Named {
    std::string name;
    std::size_t dataSize = 4;
};

// A resource-only image with one section: the types and their names, one
// language each, every datum `dataSize` bytes of the section.
Bytes MakeImage(const std::vector<std::pair<std::string, std::vector<Named>>>& types,
                bool plus = false) {
    // The resource tree: root, type directories, language directories, data
    // entries, strings, data; offsets are from the root.
    Bytes tree;
    // Hands out offsets, not pointers, because a later resize may move the bytes.
    auto grow = [&](std::size_t n) {
        std::size_t at = tree.size();
        tree.resize(at + n);
        return at;
    };
    auto directory = [&](std::size_t named, std::size_t numbered) {
        // A header of 16 bytes and 8 for each entry. The entries stay zero until the caller fills
        // them in.
        std::size_t at = grow(16 + 8 * (named + numbered));
        Put16(tree, at + 12, static_cast<std::uint32_t>(named));
        Put16(tree, at + 14, static_cast<std::uint32_t>(numbered));
        return at;
    };
    // Stores the length in characters, then two bytes for each character, as the reader expects
    // names.
    auto string = [&](const std::string& text) {
        std::size_t at = grow(2 + 2 * text.size());
        Put16(tree, at, static_cast<std::uint32_t>(text.size()));
        for (std::size_t i = 0; i < text.size(); ++i)
            Put16(tree, at + 2 + 2 * i, static_cast<unsigned char>(text[i]));
        return at;
    };
    constexpr std::uint32_t kRva = 0x1000, kHigh = 0x80000000u;
    // A data entry still waiting for its address: the data comes after the whole tree, so its
    // place is not known yet.
    struct Fix {
        std::size_t entry;
        std::size_t size;
    };
    std::vector<Fix> data;

    // The first block grown, so the root lies at offset 0 and tree offsets are root offsets.
    std::size_t root = directory(types.size(), 0);
    for (std::size_t t = 0; t < types.size(); ++t) {
        std::size_t typeDir = directory(types[t].second.size(), 0);
        Put32(tree, root + 16 + 8 * t, kHigh | static_cast<std::uint32_t>(string(types[t].first)));
        Put32(tree, root + 20 + 8 * t, kHigh | static_cast<std::uint32_t>(typeDir));
        for (std::size_t n = 0; n < types[t].second.size(); ++n) {
            std::size_t languages = directory(0, 1);
            std::size_t entry = grow(16);
            Put32(tree, languages + 16, 0x409);
            // Without the high bit the offset means a data entry; the levels above set the bit for
            // their subdirectories.
            Put32(tree, languages + 20, static_cast<std::uint32_t>(entry));
            Put32(tree, typeDir + 16 + 8 * n,
                  kHigh | static_cast<std::uint32_t>(string(types[t].second[n].name)));
            Put32(tree, typeDir + 20 + 8 * n, kHigh | static_cast<std::uint32_t>(languages));
            data.push_back({entry, types[t].second[n].dataSize});
        }
    }
    // The data goes last, in the order of the names, so cutting the image at its end damages the
    // last datum and leaves the directories whole. Addresses are kRva plus the tree offset because
    // the section starts with the tree.
    for (const Fix& f : data) {
        std::size_t at = grow(f.size);
        Put32(tree, f.entry, kRva + static_cast<std::uint32_t>(at));
        Put32(tree, f.entry + 4, static_cast<std::uint32_t>(f.size));
    }

    // 16 directories of 8 bytes follow 96 bytes in PE32 and 112 in PE32+: 96 + 128 = 224 and 112 +
    // 128 = 240.
    const std::size_t optionalSize = plus ? 240 : 224;
    // Gives 312 or 328. One 40-byte section record after it ends at 368 at most, below the tree at
    // 0x200 = 512.
    const std::size_t table = 64 + 4 + 20 + optionalSize;
    const std::size_t raw = 0x200;
    Bytes image(raw + tree.size());
    image[0] = 'M';
    image[1] = 'Z';
    Put32(image, 0x3C, 64);
    Put32(image, 64, 0x00004550);
    Put16(image, 68, 0x14C);
    // The file header starts at 68, so the section count is at 68 + 2, the optional header's size
    // at 68 + 16 and the optional header itself at 68 + 20 = 88.
    Put16(image, 70, 1);
    Put16(image, 84, static_cast<std::uint32_t>(optionalSize));
    std::size_t optional = 88;
    Put16(image, optional, plus ? 0x20B : 0x10B);
    std::size_t dirs = optional + (plus ? 112 : 96);
    // The directory count stands right before the directories; the resource entry is the third, 16
    // bytes into them.
    Put32(image, dirs - 4, 16);
    Put32(image, dirs + 16, kRva);
    Put32(image, dirs + 20, static_cast<std::uint32_t>(tree.size()));
    std::copy_n(".rsrc", 5, image.begin() + static_cast<long>(table));
    Put32(image, table + 8, static_cast<std::uint32_t>(tree.size()));
    Put32(image, table + 12, kRva);
    Put32(image, table + 16, static_cast<std::uint32_t>(tree.size()));
    Put32(image, table + 20, static_cast<std::uint32_t>(raw));
    std::copy(tree.begin(), tree.end(), image.begin() + static_cast<long>(raw));
    return image;
}

// The names are deliberately usable as an order test, since they are not sorted. ICON comes last
// with 8 bytes, so its data is the last 8 bytes of the image.
std::vector<std::pair<std::string, std::vector<Named>>> Pack() {
    return {{"WAVE", {{"1H"}, {"TI"}, {"H1"}}}, {"FLAG", {{"ICON", 8}}}};
}

// Each entry ends in a space, the last one too, so expected strings need it as well.
std::string Listed(const PeResourceList& list) {
    std::string text;
    for (const PeResource& r : list.resources)
        text += r.type + "/" + r.name + (r.loadable ? "" : "(bad)") + " ";
    return text;
}

TEST(PeResources, ListsTypesAndNamesOfPe32AndPe32Plus) {
    for (bool plus : {false, true}) {
        PeResourceList list = ReadPeResources(MakeImage(Pack(), plus));
        EXPECT_EQ(list.error, "");
        EXPECT_EQ(Listed(list), "WAVE/1H WAVE/TI WAVE/H1 FLAG/ICON ");
    }
}

TEST(PeResources, AModuleWithoutResourcesHasNone) {
    Bytes image = MakeImage({});
    // 88 + 96 + 16 = 200 is the address field of the resource entry in a PE32 image. Zero there
    // means no resources, not an error.
    Put32(image, 88 + 96 + 16, 0); // no resource directory
    PeResourceList list = ReadPeResources(image);
    EXPECT_EQ(list.error, "");
    EXPECT_TRUE(list.resources.empty());
}

TEST(PeResources, DataOutsideTheFileIsNotLoadable) {
    Bytes image = MakeImage(Pack());
    image.resize(image.size() - 8); // the icon's bytes
    EXPECT_EQ(Listed(ReadPeResources(image)), "WAVE/1H WAVE/TI WAVE/H1 FLAG/ICON(bad) ");
}

TEST(PeResources, RefusesWhatIsNoModule) {
    Bytes good = MakeImage(Pack());
    // Each cut falls in a different part: the optional header spans 88 to 312 and the section
    // table 312 to 352. At 0x200 all headers are whole, but nothing of the tree is left.
    const struct {
        const char* what;
        Bytes file;
    } kCases[] = {
        {"empty", {}},
        {"text", Bytes{'T', 'I', ' ', 'T', 'X'}},
        {"MZ only", Bytes{'M', 'Z'}},
        {"DOS header only", Bytes(good.begin(), good.begin() + 64)},
        {"cut in the optional header", Bytes(good.begin(), good.begin() + 150)},
        {"cut in the section table", Bytes(good.begin(), good.begin() + 330)},
        {"cut before the resources", Bytes(good.begin(), good.begin() + 0x200)},
    };
    for (const auto& c : kCases) {
        PeResourceList list = ReadPeResources(c.file);
        EXPECT_NE(list.error, "") << c.what;
        EXPECT_TRUE(list.resources.empty()) << c.what;
    }

    // Each copy has one field damaged: a header offset past the end, an unknown format, an address
    // outside the section, an entry count too large for the tree, and a type name far outside it.
    Bytes farHeader = good;
    Put32(farHeader, 0x3C, 0xFFFFFFF0);
    Bytes badMagic = good;
    Put16(badMagic, 88, 0x107);
    Bytes nowhere = good;
    Put32(nowhere, 88 + 96 + 16, 0x9000);
    Bytes hugeCount = good;
    Put16(hugeCount, 0x200 + 14, 0xFFFF);
    Bytes longName = good;
    Put32(longName, 0x200 + 16, 0x80000000u | 0x7FFFFFF0);
    for (const Bytes& bad : {farHeader, badMagic, nowhere, hugeCount, longName})
        EXPECT_NE(ReadPeResources(bad).error, "");
}

// Has no expected listing: the point is that each read stays in bounds and returns. The fixed seed
// repeats the same damage on each run.
TEST(PeResources, SurvivesEveryCutAndDamagedByte) {
    Bytes good = MakeImage(Pack());
    for (std::size_t size = 0; size < good.size(); ++size)
        ReadPeResources(Bytes(good.begin(), good.begin() + static_cast<long>(size)));
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        Bytes bad = good;
        for (int flips = 0; flips < 4; ++flips)
            bad[random() % bad.size()] = static_cast<std::uint8_t>(random());
        PeResourceList list = ReadPeResources(bad);
        // Each resource comes from a directory entry that was counted, so the reader's limit on
        // entries bounds the list too.
        EXPECT_LE(list.resources.size(), std::size_t(1) << 20);
    }
}

TEST(PeResources, ADirectoryThatPointsBackAtItselfEnds) {
    Bytes image = MakeImage(Pack());
    // The first type's directory is the root again.
    Put32(image, 0x200 + 20, 0x80000000u);
    // The root now serves as type, name and language directory in turn. The walk ends at the third
    // level, finds only subdirectories there and reports no error.
    PeResourceList list = ReadPeResources(image);
    EXPECT_EQ(list.error, "");
}

#ifdef TW_PE_FIXTURE
TEST(PeResources, ReadsAModuleTheCrossToolsMade) {
    std::ifstream in(TW_PE_FIXTURE, std::ios::binary);
    ASSERT_TRUE(in);
    // The extra parentheses keep this from being parsed as a function declaration.
    Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PeResourceList list = ReadPeResources(file);
    EXPECT_EQ(list.error, "");
    // The resource compiler stores named entries sorted, before the numbered.
    EXPECT_EQ(Listed(list), "WAVE/1H WAVE/H1 WAVE/TI #6/#1 ");
}
#endif

} // namespace
} // namespace tools
