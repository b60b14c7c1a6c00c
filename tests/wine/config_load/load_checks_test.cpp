// The loader's two plausibility checks end to end: a face too tall for the taskbar, and a
// calendar without its picture. Each shows its message once, answered by the test, and
// stores its correction, so that the next start is silent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin_shell.h"
#include "harness.h"

namespace cfgload {
namespace {

using namespace harness;

const char kTooTall[] =
    "Текущая тема слишком большая для Панели задач.\r\nTickwell будет на Рабочем столе.\r\n"
    "Извините!";
const char kNoCalendarPicture[] =
    "Картинка Фона Календаря не найдена.\r\nКалендарь будет отключён.\r\nИзвините!";

void ExpectPluginBox(const harness::DialogSeen& box, const char* text) {
    EXPECT_EQ(box.caption, "Tickwell");
    EXPECT_EQ(box.texts, std::vector<std::string>{text});
    EXPECT_EQ(box.icon, static_cast<UINT>(MB_ICONHAND));
    EXPECT_EQ(box.answer, IDOK);
}

// The values the log shows written to one key of the section "Tickwell".
std::vector<std::string> WritesOf(const std::string& logPath, const std::string& key) {
    std::vector<std::string> values;
    for (const auto& [written, value] : LoggedWrites(logPath, "Tickwell"))
        if (written == key)
            values.push_back(value);
    return values;
}

TEST(TaskbarFit, AFaceTallerThanATaskbarAndAFifthMovesToTheDesktop) {
    struct Case {
        int faceHeight;
        bool tooTall;
    } cases[] = {{37, true}, {36, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faceHeight);
        HostFolder folder;
        const std::string face = folder.dir.File("face.bmp");
        ASSERT_TRUE(WritePicture(face, 60, c.faceHeight));
        // Nothing but the main picture sizes the face.
        ASSERT_TRUE(harness::WriteTextFile(
            folder.configPath,
            TickwellSection({"Clock Z-Order=3", "Show Build-in Calendar=0", "Background Type=1",
                             "Main Skin=" + face, "Use Smart Skins Search*=0", "Show Text Time=0",
                             "Show Seconds=0", "AM/PM Position=2", "OffsetX=0", "OffsetY=0"})));

        harness::DialogWatcher boxes({harness::Press(IDOK)});
        PluginShell session(folder);
        ASSERT_TRUE(session.Start());
        const auto seen = boxes.WaitFor(c.tooTall ? 1 : 0, 5000);
        ASSERT_EQ(seen.size(), c.tooTall ? 1u : 0u);
        if (c.tooTall)
            ExpectPluginBox(seen[0], kTooTall);
        const shell::ShellCounters& counters = shell::GetCounters(session.Shell());
        EXPECT_EQ(counters.modalBegin, c.tooTall ? 1 : 0);
        EXPECT_EQ(counters.modalEnd, c.tooTall ? 1 : 0);
        // A clock that stays in the taskbar docks there.
        EXPECT_EQ(counters.dockRequests, c.tooTall ? 0 : 1);
        EXPECT_NE(session.Clock(), nullptr);
        session.Stop();

        EXPECT_EQ(ReadSection(folder.configPath, "Tickwell").value()["Clock Z-Order"],
                  c.tooTall ? "1" : "3");
        EXPECT_EQ(WritesOf(folder.logPath, "Clock Z-Order"),
                  c.tooTall ? std::vector<std::string>{"1"} : std::vector<std::string>{});
    }
}

TEST(CalendarCheck, AFreshConfigurationSwitchesTheCalendarOffOnce) {
    struct Case {
        const char* name;
        const char* hostBackgroundType; // of the host's own taskbar clock; null: no section
        bool message;
    } cases[] = {
        {"a fresh configuration", nullptr, true},
        {"the host's taskbar clock lends its calendar", "1", false},
        {"the host's taskbar clock lends nothing", "2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostFolder folder;
        if (c.hostBackgroundType != nullptr) {
            const std::string calendar = folder.dir.File("calendar.bmp");
            ASSERT_TRUE(WritePicture(calendar, 150, 120));
            ASSERT_TRUE(harness::WriteTextFile(folder.configPath,
                                               std::string("[TaskbarClockEx]\n@BackgroundType=") +
                                                   c.hostBackgroundType +
                                                   "\n@CalendarSkin=" + calendar + "\n"));
        }

        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start == 0 ? "first start" : "second start");
            const bool expected = c.message && start == 0;
            harness::DialogWatcher boxes({harness::Press(IDOK)});
            PluginShell session(folder);
            ASSERT_TRUE(session.Start());
            const auto seen = boxes.WaitFor(expected ? 1 : 0, 5000);
            ASSERT_EQ(seen.size(), expected ? 1u : 0u);
            if (expected)
                ExpectPluginBox(seen[0], kNoCalendarPicture);
            // Without skin pictures the clock falls back to its text look, above all
            // windows; that correction is not stored.
            HWND clock = session.Clock();
            ASSERT_NE(clock, nullptr);
            EXPECT_NE(GetWindowLongA(clock, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
            session.Stop();

            const Section stored = ReadSection(folder.configPath, "Tickwell").value_or(Section{});
            EXPECT_EQ(stored.count("Clock Z-Order"), 0u);
            EXPECT_EQ(WritesOf(folder.logPath, "Show Build-in Calendar"),
                      expected ? std::vector<std::string>{"0"} : std::vector<std::string>{});
            if (c.message)
                EXPECT_EQ(stored.at("Show Build-in Calendar"), "0");
            else
                EXPECT_EQ(stored.count("Show Build-in Calendar"), 0u);
        }
    }
}

} // namespace
} // namespace cfgload
