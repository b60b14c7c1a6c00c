// The smart skin search over a skin folder on disk, in the stand-in host: after a start and a
// stop the configuration file holds exactly the names the search settled on, and nothing else
// of the skin changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "plugin_shell.h"
#include "harness.h"

namespace cfgload {
namespace {

using namespace harness;

using Writes = std::vector<std::pair<std::string, std::string>>;

// A skin folder with the search's naming: every digit, the dots and the AM mark under the
// template's name, one second digit, two decorative frames, and one picture of another name.
struct SkinFolder {
    std::string dir;
    explicit SkinFolder(const HostFolder& folder) : dir(folder.dir.File("skin")) {
        CreateDirectoryA(dir.c_str(), nullptr);
        for (int n = 0; n < 10; ++n)
            WritePicture(P("Tickwell" + std::to_string(n) + ".bmp"), 10, 20);
        WritePicture(P("TickwellD.bmp"), 4, 20);
        WritePicture(P("TickwellA.bmp"), 12, 20);
        WritePicture(P("Tickwell3s.bmp"), 6, 12);
        WritePicture(P("Tickwell0d.bmp"), 8, 4);
        WritePicture(P("Tickwell1d.bmp"), 8, 4);
        WritePicture(P("other.bmp"), 5, 5);
        WritePicture(P("main.bmp"), 100, 40);
    }
    std::string P(const std::string& name) const { return dir + "\\" + name; }
};

// Stored names of every kind the search meets: right already, missing, stale (a file that
// is gone), another existing file, the digit standing in for a second, and an empty value.
std::vector<std::string> StoredSkinLines(const SkinFolder& skin) {
    return {
        "Show Build-in Calendar=0",
        "Clock Z-Order=1",
        "Background Type=1",
        "Show Text Time=0",
        "Suppres Zeros=1",
        "Blinking=1",
        "Main Skin=" + skin.P("main.bmp"),
        "Number 1 Skin*=" + skin.P("Tickwell1.bmp"),
        "Number 3 Skin*=" + skin.P("stale3.bmp"),
        "Number 4 Skin*=" + skin.P("other.bmp"),
        "Second 5 Skin*=" + skin.P("Tickwell5.bmp"),
        "AM Skin*=" + skin.P("TickwellA.bmp"),
        "PM Skin*=" + skin.P("gone.bmp"),
        "Left Side Skin*=",
        "Right Side Skin*=" + skin.P("other.bmp"),
        "Decorative 1 Skin*=" + skin.P("Tickwell1d.bmp"),
        "Decorative 7 Skin*=" + skin.P("gone.bmp"),
        "No Dots Skin*=" + skin.P("other.bmp"),
        "Comma Skin*=" + skin.P("other.bmp"),
    };
}

struct Case {
    const char* name;
    const char* search; // "Use Smart Skins Search*"
    const char* templateFile;
    // The writes of the start's search in their order, as (key, file in the skin folder);
    // an empty file is the emptied key.
    Writes expected;
};

const Case kCases[] = {
    {"search on",
     "1",
     "Tickwell0.bmp",
     {{"Number 2 Skin*", "Tickwell2.bmp"},
      {"Number 3 Skin*", "Tickwell3.bmp"},
      {"Second 3 Skin*", "Tickwell3s.bmp"},
      {"Number 4 Skin*", "Tickwell4.bmp"},
      {"Number 5 Skin*", "Tickwell5.bmp"},
      {"Second 5 Skin*", ""},
      {"Number 6 Skin*", "Tickwell6.bmp"},
      {"Number 7 Skin*", "Tickwell7.bmp"},
      {"Number 8 Skin*", "Tickwell8.bmp"},
      {"Number 9 Skin*", "Tickwell9.bmp"},
      {"Dots Skin*", "TickwellD.bmp"},
      {"PM Skin*", ""},
      {"Decorative 0 Skin*", "Tickwell0d.bmp"},
      {"Decorative 7 Skin*", ""},
      {"No Dots Skin*", ""}}},
    // Off: every slot takes its stored name, whatever exists.
    {"search off", "0", "Tickwell0.bmp", {}},
    // A missing template finds no tagged file: only stored names that are gone are emptied.
    {"template missing",
     "1",
     "Missing0.bmp",
     {{"Number 3 Skin*", ""}, {"PM Skin*", ""}, {"Decorative 7 Skin*", ""}}},
};

TEST(SmartSearch, TheFileHoldsExactlyTheRewrittenKeys) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        HostFolder folder;
        SkinFolder skin(folder);
        std::vector<std::string> lines = StoredSkinLines(skin);
        lines.push_back(std::string("Use Smart Skins Search*=") + c.search);
        lines.push_back("Number 0 Skin=" + skin.P(c.templateFile));
        ASSERT_TRUE(harness::WriteTextFile(folder.configPath, TickwellSection(lines)));
        const Section before = ReadSection(folder.configPath, "Tickwell").value();

        harness::DialogWatcher boxes;
        {
            PluginShell session(folder);
            ASSERT_TRUE(session.Start());
            EXPECT_NE(session.Clock(), nullptr);
            session.Stop();
        }
        EXPECT_TRUE(boxes.Seen().empty());

        Writes expected;
        Section expectedFile = before;
        for (const auto& [key, file] : c.expected) {
            const std::string value = file.empty() ? "" : skin.P(file);
            expected.emplace_back(key, value);
            expectedFile[key] = value;
        }
        Writes written;
        for (auto& write : LoggedWrites(folder.logPath, "Tickwell"))
            if (!WrittenAtEveryRun(write.first))
                written.push_back(write);
        EXPECT_EQ(written, expected);

        // The switches the search corrects stay corrected in memory only.
        Section after = ReadSection(folder.configPath, "Tickwell").value();
        std::erase_if(after, [](const auto& entry) { return WrittenAtEveryRun(entry.first); });
        EXPECT_EQ(after, expectedFile);
    }
}

// What each slot shows: the no-dots slot falls back to the dots picture, a stored name that
// exists survives where no tagged file does, and a stale name loads nothing.
TEST(SmartSearch, EachSlotLoadsTheSettledPicture) {
    HostFolder folder;
    SkinFolder skin(folder);
    std::vector<std::string> lines = StoredSkinLines(skin);
    lines.push_back("Use Smart Skins Search*=1");
    lines.push_back("Number 0 Skin=" + skin.P("Tickwell0.bmp"));
    ASSERT_TRUE(harness::WriteTextFile(folder.configPath, TickwellSection(lines)));

    harness::DialogWatcher boxes;
    PluginShell session(folder);
    ASSERT_TRUE(session.Start());
    session.Stop();
    const std::vector<std::string> loads = LoggedPictureLoads(folder.logPath);
    auto count = [&](const std::string& file) {
        return std::count(loads.begin(), loads.end(), file.empty() ? file : skin.P(file));
    };
    EXPECT_EQ(count("TickwellD.bmp"), 2); // dots, and no dots in its stead
    EXPECT_EQ(count("Tickwell3.bmp"), 1); // digit 3 only: second 3 has its own
    EXPECT_EQ(count("Tickwell3s.bmp"), 1);
    EXPECT_EQ(count("Tickwell5.bmp"), 2); // digit 5, and second 5 from the digit
    EXPECT_EQ(count("other.bmp"), 2);     // the right side and the comma, not digit 4
    EXPECT_EQ(count("stale3.bmp"), 0);
    EXPECT_EQ(count("gone.bmp"), 2); // PM and decorative 7: stale, nothing else to take
    EXPECT_TRUE(boxes.Seen().empty());
}

} // namespace
} // namespace cfgload
