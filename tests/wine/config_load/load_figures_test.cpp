// Ten starts of the plugin with the default skin, laid out beside the program as scripts/run
// lays it out. A consistent skin starts silently and rewrites none of its names. The test
// prints what the configuration load asks of the host and how long it takes under Wine:
// figures, not limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "plugin_shell.h"
#include "harness.h"
#include "host_calls.h"

namespace cfgload {
namespace {

using namespace harness;

constexpr int kStarts = 10;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

TEST(LoadFigures, TenStartsWithTheDefaultSkin) {
    const auto skin = harness::DefaultSkinSection();
    ASSERT_TRUE(skin.has_value()) << "the default skin beside the program";
    HostFolder folder;
    ASSERT_TRUE(harness::WriteTextFile(folder.configPath, *skin + "Clock Z-Order=1\n"));

    HMODULE module = LoadLibraryA(TickwellPath().c_str());
    ASSERT_NE(module, nullptr);
    std::vector<LoaderFigures> runs;
    std::vector<double> startMs;
    {
        HostCalls calls(module);
        ASSERT_EQ(calls.Patched(), 7);
        harness::DialogWatcher boxes;
        PluginShell session(folder);
        ASSERT_NE(session.Shell(), nullptr);
        for (int i = 0; i < kStarts; ++i) {
            calls.Reset();
            LARGE_INTEGER frequency, before, after;
            QueryPerformanceFrequency(&frequency);
            QueryPerformanceCounter(&before);
            ASSERT_TRUE(session.Start());
            QueryPerformanceCounter(&after);
            startMs.push_back(1000.0 * static_cast<double>(after.QuadPart - before.QuadPart) /
                              static_cast<double>(frequency.QuadPart));
            runs.push_back(calls.Figures());
            ASSERT_NE(session.Clock(), nullptr);
            session.Stop();
        }
        EXPECT_TRUE(boxes.Seen().empty());
    }
    FreeLibrary(module);

    // Every start asks the same; none rewrites a name of the skin.
    for (const LoaderFigures& run : runs) {
        EXPECT_TRUE(run.complete);
        EXPECT_EQ(run.fileChecks, runs[0].fileChecks);
        EXPECT_EQ(run.pictureLoads, runs[0].pictureLoads);
        EXPECT_EQ(run.writeTransactions, 30); // the alarms, one transaction a key
        // Every range check of the load is the host's CheckInt: 20 keys checked as they are
        // read and the three checked after the close.
        EXPECT_EQ(run.rangeChecks, 23);
    }
    for (const auto& [key, value] : LoggedWrites(folder.logPath, "Tickwell"))
        EXPECT_TRUE(WrittenAtEveryRun(key)) << key << " = " << value;
    // The host log of the last start holds one picture line per load.
    EXPECT_EQ(static_cast<int>(LoggedPictureLoads(folder.logPath, kStarts - 1).size()),
              runs.back().pictureLoads);

    std::vector<double> loader, pictures, writes;
    for (const LoaderFigures& run : runs) {
        loader.push_back(run.loaderMs);
        pictures.push_back(run.picturesMs);
        writes.push_back(run.writesMs);
    }
    std::printf("[figures] default skin, one start: %d file checks, %d picture loads, %d write "
                "transactions, %d range checks\n",
                runs[0].fileChecks, runs[0].pictureLoads, runs[0].writeTransactions,
                runs[0].rangeChecks);
    std::printf("[figures] LoadClockConfig over %d starts: median %.1f ms (min %.1f, max %.1f); "
                "of it in picture loads %.1f ms, in writes %.1f ms; InitGlobalModule median "
                "%.1f ms\n",
                kStarts, Median(loader), *std::min_element(loader.begin(), loader.end()),
                *std::max_element(loader.begin(), loader.end()), Median(pictures), Median(writes),
                Median(startMs));
    RecordProperty("file_checks", runs[0].fileChecks);
    RecordProperty("picture_loads", runs[0].pictureLoads);
}

} // namespace
} // namespace cfgload
