// The resource-only module: headers a loader accepts, no code, every resource found by the
// loader's own search.
#include "resource_module.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using voicepack::Resource;
using voicepack::ResourceId;
using voicepack_test::Key;
using voicepack_test::ModuleReader;

// Mixes a named type with numbered ones, and named resources with numbered ones, so both kinds of
// directory entry are written. Each resource has different data, so finding the wrong one shows up
// in a comparison.
std::vector<Resource> Sample() {
    std::vector<Resource> r;
    // Given out of order on purpose; the names are those that sort differently by length.
    for (const char* name : {"TX", "1NN", "1N", "10N", "AM", "0C", "H1", "1H"})
        r.push_back(
            {ResourceId::Name("WAVE"), ResourceId::Name(name), std::string("wave ") + name});
    r.push_back({ResourceId::Number(voicepack::kTypeString), ResourceId::Number(1), "strings"});
    r.push_back({ResourceId::Number(voicepack::kTypeIcon), ResourceId::Number(2), "icon two"});
    r.push_back({ResourceId::Number(voicepack::kTypeIcon), ResourceId::Number(1), "icon one"});
    r.push_back({ResourceId::Number(voicepack::kTypeGroupIcon), ResourceId::Name("FLAG"), "grp"});
    return r;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failure
// the reader is still built from whatever the module string holds.
ModuleReader Written(const std::vector<Resource>& resources) {
    std::string module, error;
    EXPECT_TRUE(voicepack::WriteResourceModule(resources, module, error)) << error;
    return ModuleReader(module);
}

TEST(ResourceModule, IsADllWithNothingToRun) {
    std::string module, error;
    ASSERT_TRUE(voicepack::WriteResourceModule(Sample(), module, error)) << error;
    const ModuleReader pe(module);
    ASSERT_TRUE(pe.Valid()) << pe.Error();
    EXPECT_EQ(pe.CoffField16(0), 0x014C);           // i386
    EXPECT_EQ(pe.CoffField16(2), 1);                // one section
    EXPECT_EQ(pe.CoffField16(18) & 0x2000, 0x2000); // a DLL
    EXPECT_EQ(pe.CoffField16(18) & 0x0001, 0);      // may be mapped at any address
    // The two bytes after the 16-bit magic belong to the same 32-bit read, so the mask removes
    // them.
    EXPECT_EQ(pe.Field32(0) & 0xFFFF, 0x010Bu);     // PE32
    EXPECT_EQ(pe.Field32(4), 0u);                   // no code
    EXPECT_EQ(pe.Field32(16), 0u);                  // no entry point
    // The 16 data directories begin at offset 96 of the PE32 optional header and take 8 bytes
    // each, address first. Index 2, at offset 112, is the resource directory.
    for (int directory = 0; directory < 16; ++directory) {
        if (directory != 2) { // only resources: no imports, exports, TLS, relocations
            EXPECT_EQ(pe.Field32(96 + 8 * size_t(directory)), 0u) << directory;
        }
    }
    EXPECT_EQ(pe.SectionField32(36), 0x40000040u); // initialised data, read only, never run
    EXPECT_EQ(pe.Field32(56) % 0x1000, 0u);        // image size in whole pages
    // The image must reach the end of the section in memory, which is its address (offset 12) plus
    // its virtual size (offset 8).
    EXPECT_GE(pe.Field32(56), pe.SectionField32(12) + pe.SectionField32(8));
    EXPECT_EQ(module.size() % 0x200, 0u);
    // The file ends exactly where the section's raw data does: its file position (offset 20) plus
    // its raw size (offset 16). Nothing trails behind it.
    EXPECT_EQ(module.size(), pe.SectionField32(20) + pe.SectionField32(16));
}

TEST(ResourceModule, EveryResourceIsFoundAsTheLoaderSearches) {
    const ModuleReader pe = Written(Sample());
    for (const Resource& r : Sample()) {
        // An empty name in a key means that the number is searched for, so both fields can be
        // copied whichever kind the resource uses.
        const Key type{r.type.number, r.type.name}, name{r.name.number, r.name.name};
        EXPECT_EQ(pe.Find(type, name), r.data)
            << r.type.name << "/" << r.name.name << r.name.number;
        // DataRva gives 0 for a resource that is not found, which would also pass this test; the
        // Find above is what proves that it is there.
        EXPECT_EQ(pe.DataRva(type, name) % 8, 0u); // aligned data
    }
    // Names lists entries as they are stored, so this is the order the writer chose: plain
    // character order, with 10N before 1H because '0' sorts before 'H', and 1N before the longer
    // 1NN.
    EXPECT_EQ(pe.Names({0, "WAVE"}),
              (std::vector<std::string>{"0C", "10N", "1H", "1N", "1NN", "AM", "H1", "TX"}));
    EXPECT_EQ(pe.Names({voicepack::kTypeIcon, {}}), (std::vector<std::string>{"#1", "#2"}));
    // "1" is only the beginning of stored names and must not match them; "TI" and icon 3 were
    // never added.
    EXPECT_FALSE(pe.Find({0, "WAVE"}, {0, "1"}));
    EXPECT_FALSE(pe.Find({0, "WAVE"}, {0, "TI"}));
    EXPECT_FALSE(pe.Find({voicepack::kTypeIcon, {}}, {3, {}}));
}

TEST(ResourceModule, StoresEqualDataOnceAndRepeatsBitForBit) {
    std::vector<Resource> r = Sample();
    // H2 carries the same bytes as H1, so both entries must point to one address, while 1H has
    // data of its own.
    r.push_back({ResourceId::Name("WAVE"), ResourceId::Name("H2"), "wave H1"});
    const ModuleReader pe = Written(r);
    EXPECT_EQ(pe.DataRva({0, "WAVE"}, {0, "H1"}), pe.DataRva({0, "WAVE"}, {0, "H2"}));
    EXPECT_NE(pe.DataRva({0, "WAVE"}, {0, "H1"}), pe.DataRva({0, "WAVE"}, {0, "1H"}));

    std::string first, second, error;
    ASSERT_TRUE(voicepack::WriteResourceModule(r, first, error));
    // The same resources in reverse order must give the same bytes, so the output may not depend
    // on the order of the input, nor on anything that changes between two calls.
    std::reverse(r.begin(), r.end());
    ASSERT_TRUE(voicepack::WriteResourceModule(r, second, error));
    EXPECT_EQ(first, second);
}

TEST(ResourceModule, RefusesWhatALoaderCouldNotFind) {
    // Lower case, an underscore, an empty name and 65 characters are all refused as names. The
    // empty one is reported as "#0" since without a name the number is shown. A type and name
    // given twice is an error even though the data differ, so neither silently wins.
    const struct {
        std::vector<Resource> resources;
        const char* says;
    } cases[] = {
        {{}, "no resources"},
        {{{ResourceId::Name("WAVE"), ResourceId::Name("ti"), "x"}}, "\"ti\" cannot be stored"},
        {{{ResourceId::Name("WAVE"), ResourceId::Name("A_B"), "x"}}, "cannot be stored"},
        {{{ResourceId::Name("WAVE"), ResourceId::Name(""), "x"}}, "\"#0\" cannot be stored"},
        {{{ResourceId::Name(std::string(65, 'A')), ResourceId::Number(1), "x"}},
         "cannot be stored"},
        {{{ResourceId::Name("WAVE"), ResourceId::Name("TI"), "x"},
          {ResourceId::Name("WAVE"), ResourceId::Name("TI"), "y"}},
         "WAVE/TI is there twice"},
    };
    for (const auto& c : cases) {
        std::string module, error;
        EXPECT_FALSE(voicepack::WriteResourceModule(c.resources, module, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

} // namespace
