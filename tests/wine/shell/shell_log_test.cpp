// The host log in starter.dll: whole lines from many threads, one line per
// event whatever the text holds.
#include <set>
#include <thread>

#include "shell_test_support.h"
#include "starter/host_log.h"

namespace {

// Writes to the host log and reads the file back to check its exact lines. The log is one per
// process: HostLogOpen starts it, and what is written after HostLogClose or a failed open is
// dropped. One test lets threads compete for it, the other checks how line breaks, quotes and
// backslashes are escaped.
TEST(HostLog, LinesFromManyThreadsStayWhole) {
    harness::TempDir dir;
    const std::string path = dir.File("host.log");
    ASSERT_TRUE(HostLogOpen(path.c_str()));
    constexpr int kThreads = 8, kLines = 250;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value, because the loop changes it while earlier threads are already
        // running.
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                hostlog::Line("worker %d line %d %s", t, i, std::string(40, 'x').c_str());
            }
        });
    }
    // All writers must be finished before the close, or their remaining lines would be lost.
    for (auto& thread : threads) {
        thread.join();
    }
    HostLogClose();
    // If this reached the file, it would not fit the pattern below and the parse would fail.
    HostLogWrite("after the close");

    const auto bytes = harness::ReadFileBytes(path);
    ASSERT_TRUE(bytes.has_value());
    std::set<std::pair<int, int>> seen;
    size_t start = 0, lines = 0;
    while (start < bytes->size()) {
        const size_t end = bytes->find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = bytes->substr(start, end - start);
        int h = 0, m = 0, s = 0, ms = 0, t = 0, i = 0;
        unsigned tid = 0;
        char tail[64] = {};
        // Eight conversions make a whole line: four for the time, then thread, worker, line and
        // tail. %63s leaves room in tail for the terminating null.
        ASSERT_EQ(std::sscanf(line.c_str(), "%2d:%2d:%2d.%3d #%x worker %d line %d %63s", &h, &m,
                              &s, &ms, &tid, &t, &i, tail),
                  8)
            << line;
        EXPECT_EQ(std::string(tail), std::string(40, 'x'));
        // insert reports false for a pair seen before. With the final count of 8 * 250 = 2000,
        // this shows that no line was lost or doubled.
        EXPECT_TRUE(seen.insert({t, i}).second) << line;
        ++lines;
        start = end + 2;
    }
    EXPECT_EQ(lines, size_t{kThreads * kLines});
}

TEST(HostLog, EveryEventIsOneLine) {
    harness::TempDir dir;
    const std::string path = dir.File("host.log");
    // The open fails because the folder does not exist; the write after it must do nothing, and
    // "nowhere" is absent from the expected lines.
    EXPECT_FALSE(HostLogOpen(dir.File("no such folder\\host.log").c_str()));
    HostLogWrite("nowhere");
    ASSERT_TRUE(HostLogOpen(path.c_str()));
    HostLogWrite("raw\r\nline");
    hostlog::ConfigWrite("Tickwell", "Alarm Text", "Вставай!\r\n\"Сейчас\"");
    hostlog::PictureLoaded("C:\\Skins\\main.png", 2, 8, 120, 40);
    hostlog::PictureFailed("C:\\Skins\\gone.png", 1, "no such file");
    // A null pointer is logged as (null) without quotes, which keeps it apart from a quoted text.
    hostlog::Line("%s", hostlog::Quote(nullptr).c_str());
    HostLogClose();
    EXPECT_EQ(shelltest::LogLines(path),
              (std::vector<std::string>{
                  "raw\\r\\nline",
                  "config write [Tickwell] \"Alarm Text\" = \"Вставай!\\r\\n\\\"Сейчас\\\"\"",
                  "picture load \"C:\\\\Skins\\\\main.png\" mode=2 -> kind=8 size=120x40",
                  "picture load \"C:\\\\Skins\\\\gone.png\" mode=1 -> failed: no such file",
                  "(null)",
              }));
}

} // namespace
