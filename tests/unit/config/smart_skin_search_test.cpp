/*
 * Checks the search that derives skin file names from one template, and what it does to the stored
 * names and clock switches. SkinRig holds a fake config, file system and picture host; a test
 * fills them, calls Load once and then reads the slots, the switches and the recorded writes. The
 * template is the stored name of digit 0, and a tag put in place of its last "0" gives the name of
 * another slot's file. Widths differ between files on purpose, so that a slot's width shows which
 * file it was loaded from.
 */
#include "config/smart_skin_search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/skin_set_loader.h"
#include "fakes/fake_config.h"
#include "fakes/fake_files.h"
#include "fakes/fake_pictures.h"

namespace tw {
namespace {

using Writes = std::vector<std::pair<std::string, std::string>>;

// The face pictures of one start on a fake file system.
struct SkinRig {
    fakes::FakeConfig cfg;
    fakes::FakeFiles files;
    fakes::FakePictures pictures;
    std::unique_ptr<ClockConfig> c = std::make_unique<ClockConfig>();
    std::unique_ptr<SkinSet> s = std::make_unique<SkinSet>();

    explicit SkinRig(const char* templateName = "Tickwell0.bmp") {
        Name(c->numberSkin[0], templateName);
    }
    static void Name(char (&buffer)[kTextSize], const char* name) {
        // strncpy pads short names with zeros but never touches the last byte here, so a name that
        // fills the buffer is terminated only if that byte is already zero.
        std::strncpy(buffer, name, kTextSize - 1);
    }
    // Registers the name twice because the search asks the file system whether it exists, while
    // the load asks the picture host for its size. A test that needs a file without a picture adds
    // to files alone.
    void File(const std::string& name, std::int32_t width = 20, std::int32_t height = 30) {
        files.Add(name);
        pictures.Add(name, width, height);
    }
    // Tickwell0.bmp to Tickwell9.bmp and the given tags.
    void Digits(std::initializer_list<const char*> tags = {}) {
        for (int n = 0; n < 10; ++n)
            File("Tickwell" + std::to_string(n) + ".bmp");
        for (const char* tag : tags)
            File(std::string("Tickwell") + tag + ".bmp", 8, 30);
    }
    void Load() {
        SkinLoadPorts ports{cfg, files, pictures};
        LoadFacePictures(*s, *c, ports);
    }
    // Returns the writes as key and value in the order they were made, after checking that each
    // one went to the plugin's section.
    Writes Written() const {
        Writes w;
        for (const auto& write : cfg.Writes()) {
            EXPECT_EQ(write.section, kPluginName);
            w.emplace_back(write.key, write.value);
        }
        return w;
    }
    static std::string Loaded(const HostPicture& p) { return IsLoaded(p) ? "loaded" : "empty"; }
};

// The flag goes in and out: a name without "0" turns it off, and if it is off on entry nothing is
// cut, even from "Tickwell0.bmp". In the path with "10" twice, the zero of the folder is passed
// over and the prefix ends in "Dial1". A bare "0" is a valid template with both parts empty.
TEST(SplitTemplate, CutsAtTheLastZero) {
    struct Case {
        const char* name;
        bool on;
        bool stays;
        const char* prefix;
        const char* suffix;
    } cases[] = {
        {"Tickwell0.bmp", true, true, "Tickwell", ".bmp"},
        {"C:\\Skins\\10\\Dial10.png", true, true, "C:\\Skins\\10\\Dial1", ".png"},
        {"0", true, true, "", ""},
        {"Dial.bmp", true, false, "", ""},
        {"", true, false, "", ""},
        {"Tickwell0.bmp", false, false, "", ""},
    };
    for (const Case& c : cases) {
        SkinSet skins;
        bool on = c.on;
        SplitTemplate(skins, on, c.name);
        EXPECT_EQ(on, c.stays) << c.name;
        EXPECT_EQ(skins.smartPrefix, c.prefix) << c.name;
        EXPECT_EQ(skins.smartSuffix, c.suffix) << c.name;
    }
}

TEST(SmartSkinSearch, DigitsDotsAndNoDotsFoundEverythingElseEmptied) {
    SkinRig rig;
    rig.Digits({"D", "N"});
    rig.File("am.bmp", 15, 12);
    rig.File("five.bmp");
    // The stored name is replaced although its file exists, so "Number 5 Skin*" is among the
    // writes expected below.
    rig.Name(rig.c->numberSkin[5], "five.bmp");  // exists, but the tagged file wins
    rig.Name(rig.c->secondSkin[3], "sec3.bmp");  // missing
    rig.Name(rig.c->commaSkin, "old-comma.bmp"); // missing
    rig.Name(rig.c->amSkin, "am.bmp");           // exists and no tagged file: kept
    rig.c->suppressZeros = true;
    rig.Load();

    Writes expected;
    // Starts at 1 because digit 0 is the template itself. The list is compared in order, so it
    // also fixes the sequence in which the slots are settled: the second digit n comes right after
    // the normal digit n, and the separators follow the digits.
    for (int n = 1; n < 10; ++n) {
        expected.emplace_back("Number " + std::to_string(n) + " Skin*",
                              "Tickwell" + std::to_string(n) + ".bmp");
        if (n == 3)
            expected.emplace_back("Second 3 Skin*", "");
    }
    expected.emplace_back("Dots Skin*", "TickwellD.bmp");
    expected.emplace_back("No Dots Skin*", "TickwellN.bmp");
    expected.emplace_back("Comma Skin*", "");
    EXPECT_EQ(rig.Written(), expected);

    const SkinSet& s = *rig.s;
    for (int n = 0; n < 10; ++n) {
        EXPECT_TRUE(IsLoaded(s.digit[n])) << n;
        // The second digits show the normal digit pictures.
        EXPECT_TRUE(IsLoaded(s.second[n])) << n;
        EXPECT_FALSE(IsLoaded(s.decorative[n])) << n;
    }
    EXPECT_TRUE(IsLoaded(s.dots));
    EXPECT_TRUE(IsLoaded(s.noDots));
    EXPECT_TRUE(IsLoaded(s.am));
    EXPECT_FALSE(IsLoaded(s.noNumber));
    EXPECT_FALSE(IsLoaded(s.comma));
    // No decorative frame was found, so the last index falls to 0; with the search off it stays 9.
    EXPECT_EQ(s.decorativeLast, 0);
    // Set to true before the load and cleared by it, because no picture for a blank digit was
    // found.
    EXPECT_FALSE(rig.c->suppressZeros);
    EXPECT_TRUE(rig.c->blinking);
    EXPECT_TRUE(rig.c->useSmartSearch);
    EXPECT_EQ(s.digitWidth, 20);
    EXPECT_EQ(s.digitHeight, 30);
    EXPECT_EQ(s.secondWidth, 20);
    EXPECT_EQ(s.separatorWidth, 8);
    EXPECT_EQ(s.markerWidth, 15);
}

TEST(SmartSkinSearch, NoNumberPictureKeepsSuppressZeros) {
    struct Case {
        bool tagged;        // Tickwell_.bmp exists
        const char* stored; // "No Number Skin*"
        bool storedExists;
        bool suppressZeros;
    } cases[] = {
        {true, "", false, true},
        {false, "blank.bmp", true, true},
        {false, "blank.bmp", false, false},
        {false, "", false, false},
    };
    for (const Case& c : cases) {
        SkinRig rig;
        rig.Digits();
        if (c.tagged)
            rig.File("Tickwell_.bmp");
        if (c.storedExists)
            rig.File(c.stored);
        rig.Name(rig.c->noNumberSkin, c.stored);
        rig.c->suppressZeros = true;
        rig.Load();
        EXPECT_EQ(rig.c->suppressZeros, c.suppressZeros) << c.stored;
        // The same expected value serves both checks: the switch survives exactly when the
        // noNumber slot got a picture, be it the tagged file or an existing stored one.
        EXPECT_EQ(IsLoaded(rig.s->noNumber), c.suppressZeros) << c.stored;
    }
}

// Without a picture of its own the noDots slot shows the dots picture. Blinking between two equal
// pictures would show nothing, and the switch goes off, except when the time is shown as text. A
// stored name whose file is missing is emptied; one that is already empty causes no write.
TEST(SmartSkinSearch, NoDotsFallsBackToTheDots) {
    struct Case {
        bool showTextTime;
        const char* stored;
        bool blinking;
        bool emptied;
    } cases[] = {
        {false, "nodots.bmp", false, true},
        {true, "nodots.bmp", true, true},
        {false, "", false, false},
    };
    for (const Case& c : cases) {
        SkinRig rig;
        rig.Digits({"D"});
        rig.Name(rig.c->noDotsSkin, c.stored);
        rig.c->showTextTime = c.showTextTime;
        rig.Load();
        EXPECT_EQ(rig.s->noDots.width, 8); // TickwellD.bmp
        EXPECT_EQ(rig.c->blinking, c.blinking);
        bool emptied = false;
        for (const auto& [key, value] : rig.Written())
            emptied = emptied || (key == "No Dots Skin*" && value.empty());
        EXPECT_EQ(emptied, c.emptied);
    }
}

// The tagged file wins over a stored name, even one that exists. Without a tagged file an existing
// stored name is kept and a missing one is emptied. A write happens only when the name changes:
// "TickwellD.bmp" stored and found again, or empty and still not found, leaves the key alone.
TEST(SmartSkinSearch, StoredNamesAgainstTheTaggedFile) {
    struct Case {
        const char* stored; // "Dots Skin*"
        bool storedExists;
        bool taggedExists;   // TickwellD.bmp
        std::int32_t width;  // of the dots slot: TickwellD.bmp 8, mydots.bmp 6, none 0
        const char* written; // nullptr: the key is left alone
    } cases[] = {
        {"mydots.bmp", true, true, 8, "TickwellD.bmp"},
        {"mydots.bmp", true, false, 6, nullptr},
        {"TickwellD.bmp", true, true, 8, nullptr},
        {"mydots.bmp", false, false, 0, ""},
        {"", false, false, 0, nullptr},
        {"", false, true, 8, "TickwellD.bmp"},
    };
    for (const Case& c : cases) {
        SkinRig rig;
        rig.Digits();
        if (c.taggedExists)
            rig.File("TickwellD.bmp", 8, 30);
        if (c.storedExists && !c.taggedExists)
            rig.File(c.stored, 6, 30);
        else if (c.storedExists)
            rig.files.Add(c.stored);
        // With both files present, "mydots.bmp" is known to the file system but has no picture.
        // Choosing it by mistake would therefore not give the expected width of 8.
        rig.Name(rig.c->dotsSkin, c.stored);
        rig.Load();
        EXPECT_EQ(rig.s->dots.width, c.width) << c.stored;
        // An optional keeps apart a key that was never written and one written as an empty string,
        // which the table treats as different results.
        std::optional<std::string> written;
        for (const auto& [key, value] : rig.Written())
            if (key == "Dots Skin*")
                written = value;
        EXPECT_EQ(written.has_value(), c.written != nullptr) << c.stored;
        if (written && c.written) {
            EXPECT_EQ(*written, c.written) << c.stored;
        }
    }
}

TEST(SmartSkinSearch, TemplateWithoutZeroSwitchesTheSearchOff) {
    SkinRig rig("Dial.bmp");
    rig.File("Dial.bmp");
    // Looks like a tagged file, but the template has no "0" to replace, so the stored dots.bmp, 7
    // wide, has to be loaded instead.
    rig.File("DialD.bmp");
    rig.File("dots.bmp", 7, 30);
    rig.Name(rig.c->dotsSkin, "dots.bmp");
    rig.Name(rig.c->commaSkin, "missing.bmp");
    rig.Load();
    EXPECT_FALSE(rig.c->useSmartSearch);
    // The missing comma name isn't emptied either: stored names are cleaned up only while the
    // search is on.
    EXPECT_TRUE(rig.Written().empty());
    EXPECT_TRUE(IsLoaded(rig.s->digit[0]));
    EXPECT_EQ(rig.s->dots.width, 7);
    EXPECT_EQ(rig.s->decorativeLast, 9);
    // Every slot loads its stored name, checking nothing.
    for (const std::string& check : rig.files.Checks())
        ADD_FAILURE() << "checked " << check;
}

TEST(SmartSkinSearch, SearchOffTouchesNothing) {
    SkinRig rig;
    rig.Digits({"D", "N"});
    rig.c->useSmartSearch = false;
    rig.c->suppressZeros = true;
    rig.Name(rig.c->dotsSkin, "missing.bmp");
    rig.Name(rig.c->noDotsSkin, "missing.bmp");
    rig.Load();
    EXPECT_FALSE(IsLoaded(rig.s->dots));
    // Tickwell1.bmp exists, but no name is stored for digit 1 and nothing looks for the file.
    EXPECT_FALSE(IsLoaded(rig.s->digit[1]));
    EXPECT_TRUE(IsLoaded(rig.s->digit[0]));
    EXPECT_TRUE(rig.Written().empty());
    EXPECT_TRUE(rig.c->blinking);
    EXPECT_TRUE(rig.c->suppressZeros);
    EXPECT_EQ(rig.s->decorativeLast, 9);
}

// Gaps don't end the count: frames 0, 1 and 5 give 5. A result of 0 can mean either no frame or
// just frame 0, so the height is checked too: 0 without frames, 40 with them.
TEST(SmartSkinSearch, DecorativeLastIsTheHighestFrameFound) {
    struct Case {
        std::vector<int> frames;
        std::int32_t last;
    } cases[] = {{{}, 0}, {{0}, 0}, {{0, 1, 2, 3}, 3}, {{0, 1, 5}, 5}, {{9}, 9}};
    for (const Case& c : cases) {
        SkinRig rig;
        rig.Digits();
        for (int n : c.frames)
            rig.File("Tickwell" + std::to_string(n) + "d.bmp", 30, 40);
        rig.Load();
        EXPECT_EQ(rig.s->decorativeLast, c.last);
        EXPECT_EQ(rig.s->decorativeHeight, c.frames.empty() ? 0 : 40);
    }
}

TEST(SmartSkinSearch, TheTemplateKeyIsNeverRewritten) {
    // Even a missing template file must not empty its key, as would happen to another slot's name,
    // or the next start would have no template to search with.
    for (bool exists : {true, false}) {
        SkinRig rig;
        if (exists)
            rig.File("Tickwell0.bmp");
        rig.Load();
        EXPECT_EQ(IsLoaded(rig.s->digit[0]), exists);
        for (const auto& [key, value] : rig.Written())
            EXPECT_NE(key, "Number 0 Skin");
    }
}

// The counterpart to the fallback where seconds borrow the digit pictures: with files of their own
// they measure 12 x 18, and the digits keep their width of 20.
TEST(SmartSkinSearch, SecondsPreferTheirOwnTaggedFiles) {
    SkinRig rig;
    rig.Digits();
    for (int n = 0; n < 10; ++n)
        rig.File("Tickwell" + std::to_string(n) + "s.bmp", 12, 18);
    rig.Load();
    EXPECT_EQ(rig.s->second[4].width, 12);
    EXPECT_EQ(rig.s->secondWidth, 12);
    EXPECT_EQ(rig.s->secondHeight, 18);
    EXPECT_EQ(rig.s->digitWidth, 20);
}

TEST(SmartSkinSearch, NamesNearTheLimitDoNotOverrun) {
    // A 261-character template grows by a two-character tag.
    std::string longTemplate(260, 'x');
    longTemplate.insert(100, "0");
    SkinRig rig(longTemplate.c_str());
    rig.Load();
    std::size_t longest = 0;
    for (const std::string& check : rig.files.Checks())
        longest = std::max(longest, check.size());
    // The tag takes the place of the zero, so the length grows by one: 100 characters before it, 2
    // for the tag and 160 after it make 262.
    EXPECT_EQ(longest, 262u);
}

} // namespace
} // namespace tw
