// Built twice: as a host of version 1.9.1.9 (suite OldHost) and as one
// without version information (suite UnversionedHost). Both are refused with
// the update message.
#include <gtest/gtest.h>

#include "plugin_shell.h"
#include "harness.h"

namespace frametest {
namespace {

using namespace harness;

struct ModalCounts {
    int begin = -1, end = -1;
};

TEST(REFUSED_HOST, ShowsTheUpdateMessageBetweenTheModalNotifications) {
    ModalCounts whileShown;
    const shell::ShellCounters* counters = nullptr;
    PluginRun run(TickwellSection({kNoCalendar, "Clock Z-Order=1"}), {},
                  {[&](const harness::DialogSeen& seen) {
                      // Read while the box is open: the host was told before, not yet after.
                      whileShown = {counters->modalBegin, counters->modalEnd};
                      return harness::Press(IDOK)(seen);
                  }});
    ASSERT_NE(run.Shell(), nullptr);
    counters = &shell::GetCounters(run.Shell());

    ASSERT_TRUE(run.Start());
    auto seen = run.boxes.WaitFor(1, 10000);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Tickwell");
    EXPECT_EQ(seen[0].texts,
              std::vector<std::string>{"Old version of Torvane!!! Please update Torvane"});
    EXPECT_EQ(seen[0].icon, static_cast<UINT>(MB_ICONHAND));
    EXPECT_EQ(seen[0].owner, nullptr);
    EXPECT_EQ(seen[0].answer, IDOK);
    EXPECT_EQ(whileShown.begin, 1);
    EXPECT_EQ(whileShown.end, 0);
    EXPECT_EQ(counters->modalBegin, 1);
    EXPECT_EQ(counters->modalEnd, 1);
    // Wine doesn't make such a box topmost, so the style is read from the
    // host's log of the call: MB_ICONHAND | MB_TOPMOST.
    auto log = harness::ReadFileBytes(run.logPath);
    ASSERT_TRUE(log.has_value());
    const size_t shown = log->find("msgbox show from=plugin");
    ASSERT_NE(shown, std::string::npos) << *log;
    const std::string line = log->substr(shown, log->find('\n', shown) - shown);
    EXPECT_NE(line.find("style=0x00040010"), std::string::npos) << line;

    // Nothing is shown, but the clock class stays until the stop.
    EXPECT_EQ(shell::GetPluginRecord(run.Shell())->window, nullptr);
    EXPECT_TRUE(WindowsOfClass(run.Shell(), "Tickwell").empty());
    HMODULE module = GetModuleHandleA(TickwellPath().c_str());
    ASSERT_NE(module, nullptr);
    WNDCLASSA windowClass{};
    EXPECT_TRUE(GetClassInfoA(module, "Tickwell", &windowClass));
    EXPECT_EQ(counters->trayIcons, 0);
}

TEST(REFUSED_HOST, TheStopWritesTheRunStateAllFalse) {
    PluginRun run(TickwellSection({kNoCalendar, "Clock Z-Order=1", "Talked=1", "PlayedChime=1"}),
                  {}, {harness::Press(IDOK)});
    ASSERT_NE(run.Shell(), nullptr);
    ASSERT_TRUE(run.Start());
    ASSERT_EQ(run.boxes.WaitFor(1, 10000).size(), 1u);

    // The module stays mapped for the class check after the stop.
    HMODULE module = LoadLibraryA(TickwellPath().c_str());
    run.Stop();
    WNDCLASSA windowClass{};
    EXPECT_FALSE(GetClassInfoA(module, "Tickwell", &windowClass));
    FreeLibrary(module);

    EXPECT_EQ(ReadSwitch(run.configPath, "AlarmPlaying"), false);
    EXPECT_EQ(ReadSwitch(run.configPath, "Talked"), false);
    EXPECT_EQ(ReadSwitch(run.configPath, "PlayedChime"), false);
}

} // namespace
} // namespace frametest
