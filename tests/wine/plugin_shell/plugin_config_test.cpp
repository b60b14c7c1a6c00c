// The fixture's configuration texts: what a test writes is what the host reads.
#include <gtest/gtest.h>

#include "plugin_shell.h"

namespace {

TEST(PluginConfig, KeysGoIntoTheTickwellSectionOnly) {
    const struct {
        const char* name;
        const char* config;
        std::vector<std::string> lines;
        const char* expected;
    } cases[] = {
        {"a new key goes at the section's end",
         "[Tickwell]\nXPos=1\n",
         {"YPos=2"},
         "[Tickwell]\nXPos=1\nYPos=2\n"},
        {"a key held already is replaced where it stands",
         "[Tickwell]\r\nXPos=1\r\nYPos=2\r\n",
         {"XPos=5"},
         "[Tickwell]\nXPos=5\nYPos=2\n"},
        {"a key given twice keeps its last line",
         "[Tickwell]\n",
         {"XPos=1", "XPos = 7"},
         "[Tickwell]\nXPos = 7\n"},
        {"the same key of another section stays",
         "[TaskbarClockEx]\nSkin=a\n[Tickwell]\nXPos=1\n[Other]\nSkin=b\n",
         {"Skin=c"},
         "[TaskbarClockEx]\nSkin=a\n[Tickwell]\nXPos=1\nSkin=c\n[Other]\nSkin=b\n"},
        {"comments are no keys",
         "; XPos=0\n[Tickwell]\n;XPos=1\n",
         {"XPos=2"},
         "; XPos=0\n[Tickwell]\n;XPos=1\nXPos=2\n"},
        {"a text without the section gets one",
         "[Other]\nXPos=1\n",
         {"XPos=2"},
         "[Other]\nXPos=1\n[Tickwell]\nXPos=2\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(harness::WithKeys(c.config, c.lines), c.expected) << c.name;
}

TEST(PluginConfig, TheFileReadsBackAsWritten) {
    harness::HostFolder folder(harness::TickwellSection(
        {harness::kNoCalendar, harness::ModeLine(harness::ClockMode::Taskbar), "Talked=1",
         "Main Skin= \"C:\\skin\\main.png\" "}));
    const auto section = harness::ReadSection(folder.configPath, "Tickwell");
    ASSERT_TRUE(section.has_value());
    EXPECT_EQ(*section, (harness::Section{{"Show Build-in Calendar", "0"},
                                          {"Clock Z-Order", "3"},
                                          {"Talked", "1"},
                                          {"Main Skin", "C:\\skin\\main.png"}}));
    EXPECT_EQ(harness::ReadSwitch(folder.configPath, "Talked"), true);
    EXPECT_EQ(harness::ReadSwitch(folder.configPath, "Show Build-in Calendar"), false);
    EXPECT_EQ(harness::ReadSwitch(folder.configPath, "PlayedChime"), std::nullopt);
    EXPECT_EQ(harness::ReadSection(folder.configPath, "Other"), std::nullopt);
}

} // namespace
