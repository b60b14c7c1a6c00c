// scripts/tool skin-check end to end: tw-skin-check.exe run as its own
// process on skins of this build and on skins made here.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness.h"
#include "tool_run.h"

namespace {

using tooltest::BuildFolder;

// The path ends in a backslash, so callers append a file name directly; a target that is the
// folder itself goes through Unslashed first.
std::string DefaultSkin() {
    return BuildFolder() + "skins\\Default\\";
}

// A skin of our own in dir\Skins\Mine\, from pictures of the default skin,
// and its configuration beside them.
std::string MakeSkin(const harness::TempDir& dir, const std::vector<std::string>& copied,
                     const std::vector<std::string>& junk, const std::string& keys) {
    // CreateDirectoryA makes one level at a time, so Skins has to exist before Mine. The results
    // of these calls and of the copies below are not checked: a picture that failed to copy shows
    // up later as a missing slot in the tool's output.
    const std::string skins = dir.File("Skins");
    const std::string mine = skins + "\\Mine\\";
    CreateDirectoryA(skins.c_str(), nullptr);
    CreateDirectoryA(mine.c_str(), nullptr);
    for (const std::string& name : copied)
        CopyFileA((DefaultSkin() + name).c_str(), (mine + name).c_str(), FALSE);
    // The bytes come from a generator with a fixed seed, so each run writes the same junk. The
    // unsigned product wraps modulo 2^32, and the shift takes bits 16 to 23 because the lowest
    // bits of such a generator repeat after short periods. The first step gives 3554416254, whose
    // byte there is 0xDC; a PNG begins with 0x89, so the junk has no PNG signature.
    std::string bytes;
    unsigned seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes += static_cast<char>(seed >> 16);
    }
    for (const std::string& name : junk)
        harness::WriteFileBytes(mine + name, bytes);
    // The caller's keys are appended last so that they fall under [Tickwell]. The thickness of 40
    // is the one a case below expects in the taskbar line, in place of the default 30.
    harness::WriteTextFile(mine + "mine.cfg",
                           "[Torvane]\nTaskbar Thickness=40\n[Tickwell]\n" + keys);
    return mine;
}

struct Case {
    const char* name;
    // A function rather than a string, because the temporary folder exists only once the loop
    // reaches the case; calling it also builds the skin there.
    std::function<std::string(const harness::TempDir&)> target; // the argument
    DWORD exitCode;
    // Matched as substrings of the whole output, so their order is free and a trailing \r pins the
    // end of a line.
    std::vector<std::string> words; // each on some line of the output
    std::vector<std::string> absent;
};

TEST(SkinCheck, TellsWhatThePluginMakesOfASkin) {
    const std::vector<std::string> glyphs = {"Tickwell0.png", "Tickwell_.png", "TickwellD.png",
                                             "TickwellN.png"};
    // The \r after the default skin's "Dots Skin*" entry proves that no smart search note follows
    // it. The lambdas capture by reference, which holds because they run only inside this test.
    const Case cases[] = {
        {"the default skin",
         [](const harness::TempDir&) { return tooltest::Unslashed(DefaultSkin()); },
         0,
         {"slot \"Main Skin\": Skins\\Default\\main.png, 190x76, with its own alpha",
          "slot \"Dots Skin*\": Skins\\Default\\TickwellD.png, 8x38, with its own alpha\r",
          "pictures: 46 loaded, 0 missing or unreadable", "face: 190x76",
          "taskbar: too tall for a taskbar of 30 pixels", "calendar: its background is there",
          "write-back: none, the configuration stays as it is", "verdict: usable"},
         {"missing:", "smart search found"}},
        {"the taskbar skin",
         [](const harness::TempDir&) { return BuildFolder() + "skins\\Taskbar\\taskbar-skin.cfg"; },
         0,
         {"face: 120x24", "taskbar: fits a taskbar of 30 pixels", "verdict: usable"},
         {}},
        {"one slot missing",
         [&](const harness::TempDir& dir) {
             // The glass picture is named but not copied, giving 2 loaded and 1 missing. The
             // target here is the .cfg file itself, not its folder.
             return MakeSkin(dir, {"main.png", "Tickwell0.png"}, {},
                             "Main Skin=Skins\\Mine\\main.png\nNumber 0 "
                             "Skin=Skins\\Mine\\Tickwell0.png\n"
                             "Glass Skin=Skins\\Mine\\glass.png\nUse Smart Skins Search*=0\n") +
                    "mine.cfg";
         },
         0,
         {"slot \"Glass Skin\": missing: \"Skins\\Mine\\glass.png\" was not found (looked for ",
          "pictures: 2 loaded, 1 missing or unreadable", "smart search: off",
          "taskbar: too tall for a taskbar of 40 pixels", "verdict: usable"},
         {"write-back: Glass"}},
        {"found only by the smart search",
         [&](const harness::TempDir& dir) {
             // Five pictures are copied but only two are named, which leaves the dots, no-dots and
             // no-number slots to the search.
             return tooltest::Unslashed(MakeSkin(
                 dir,
                 {"main.png", "Tickwell0.png", "Tickwell_.png", "TickwellD.png", "TickwellN.png"},
                 {},
                 "Main Skin=Skins\\Mine\\main.png\n"
                 "Number 0 Skin=Skins\\Mine\\Tickwell0.png\n"));
         },
         0,
         {"slot \"Dots Skin*\": Skins\\Mine\\TickwellD.png, 8x38, with its own alpha; found by "
          "the smart search, which it would write back",
          "write-back: Dots Skin*=Skins\\Mine\\TickwellD.png",
          "write-back: No Dots Skin*=Skins\\Mine\\TickwellN.png",
          "write-back: No Number Skin*=Skins\\Mine\\Tickwell_.png",
          "calendar: no background picture: the clock would switch the calendar off",
          "verdict: usable"},
         {}},
        {"random bytes named as pictures",
         [&](const harness::TempDir& dir) {
             // Main Skin names a junk file too, so nothing can draw the time and no face line may
             // appear.
             return tooltest::Unslashed(MakeSkin(dir, {}, glyphs,
                                                 "Main Skin=Skins\\Mine\\Tickwell_.png\n"
                                                 "Number 0 Skin=Skins\\Mine\\Tickwell0.png\n"));
         },
         1,
         {"slot \"Number 0 Skin\": missing: \"Skins\\Mine\\Tickwell0.png\" is no picture the "
          "shell can read",
          "slot \"Main Skin\": missing: \"Skins\\Mine\\Tickwell_.png\" is no picture the shell "
          "can read",
          "verdict: not usable: the skin has no picture to draw the time with"},
         {"face:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps one case's pictures out of the next one's smart search.
        harness::TempDir dir;
        const tooltest::ToolRun run = tooltest::RunTool("tw-skin-check.exe", dir, {c.target(dir)});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        const std::string out = run.out;
        for (const std::string& words : c.words)
            EXPECT_NE(out.find(words), std::string::npos) << words << "\n--- output:\n" << out;
        for (const std::string& words : c.absent)
            EXPECT_EQ(out.find(words), std::string::npos) << words << "\n--- output:\n" << out;
    }
}

// Exit code 2 marks a target without a configuration, apart from the 1 given above for a skin that
// was read but is not usable.
TEST(SkinCheck, NoConfigurationIsAUsageError) {
    harness::TempDir dir;
    const tooltest::ToolRun empty = tooltest::RunTool("tw-skin-check.exe", dir, {dir.Path()});
    EXPECT_EQ(empty.exitCode, 2u);
    EXPECT_NE(empty.err.find("there is no .cfg file in"), std::string::npos) << empty.err;
    // Here the argument names a .cfg file that was never created, which has its own message,
    // unlike the folder without one above.
    const tooltest::ToolRun none =
        tooltest::RunTool("tw-skin-check.exe", dir, {dir.File("nothing.cfg")});
    EXPECT_EQ(none.exitCode, 2u);
    EXPECT_NE(none.err.find("there is no configuration file"), std::string::npos) << none.err;
}

} // namespace
