// A host of version 1.9.2.0: the clock starts; a clock class that can't be
// registered ends the start before anything else.
#include <gtest/gtest.h>

#include "plugin_shell.h"
#include "harness.h"

namespace frametest {
namespace {

using namespace harness;

TEST(AcceptedHost, StartsTheClockWithoutAMessage) {
    PluginRun run(TickwellSection({kNoCalendar, "Clock Z-Order=1", "Tray Icon=1"}));
    ASSERT_NE(run.Shell(), nullptr);
    ASSERT_TRUE(run.Start());
    auto clocks = WindowsOfClass(run.Shell(), "Tickwell");
    ASSERT_EQ(clocks.size(), 1u);
    EXPECT_TRUE(IsWindowVisible(clocks[0]));
    EXPECT_EQ(shell::GetPluginRecord(run.Shell())->window, clocks[0]);
    const shell::ShellCounters& counters = shell::GetCounters(run.Shell());
    EXPECT_EQ(counters.messageBoxes, 0);
    EXPECT_EQ(counters.modalBegin, 0);
    EXPECT_EQ(counters.fullscreenQueries, 1);
    EXPECT_EQ(counters.trayIcons, 1);

    run.Stop();
    EXPECT_TRUE(WindowsOfClass(run.Shell(), "Tickwell").empty());
    EXPECT_EQ(counters.trayIcons, 0);
    EXPECT_EQ(ReadSwitch(run.configPath, "AlarmPlaying"), false);
    // Nothing was spoken or chimed: the guards stay set.
    EXPECT_EQ(ReadSwitch(run.configPath, "Talked"), true);
    EXPECT_EQ(ReadSwitch(run.configPath, "PlayedChime"), true);
    EXPECT_TRUE(run.boxes.Seen().empty());
}

LRESULT CALLBACK Elsewhere(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(AcceptedHost, AClockClassThatCannotBeRegisteredLeavesNoTrace) {
    const std::string config = TickwellSection({kNoCalendar, "Clock Z-Order=1"});
    PluginRun run(config);
    ASSERT_NE(run.Shell(), nullptr);
    // Someone else's class of that name, on the plugin's instance.
    HMODULE module = LoadLibraryA(TickwellPath().c_str());
    ASSERT_NE(module, nullptr);
    WNDCLASSA other{};
    other.lpfnWndProc = Elsewhere;
    other.hInstance = module;
    other.lpszClassName = "Tickwell";
    ASSERT_NE(RegisterClassA(&other), 0);
    const auto before = harness::ReadFileBytes(run.configPath);

    ASSERT_TRUE(run.Start());
    EXPECT_TRUE(WindowsOfClass(run.Shell(), "Tickwell").empty());
    EXPECT_EQ(shell::GetCounters(run.Shell()).fullscreenQueries, 0);
    run.Stop();

    // The stop leaves the other class alone and, without the host's record,
    // writes nothing.
    WNDCLASSA found{};
    EXPECT_TRUE(GetClassInfoA(module, "Tickwell", &found));
    EXPECT_EQ(found.lpfnWndProc, &Elsewhere);
    EXPECT_TRUE(UnregisterClassA("Tickwell", module));
    FreeLibrary(module);
    EXPECT_EQ(harness::ReadFileBytes(run.configPath), before);
    EXPECT_EQ(ReadSwitch(run.configPath, "AlarmPlaying"), std::nullopt);
    EXPECT_TRUE(run.boxes.Seen().empty());
}

} // namespace
} // namespace frametest
