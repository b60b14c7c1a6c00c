// The month tool as a user runs it: its output and exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct ToolRun {
    std::string out;
    int status = -1;
};

// Runs the tool through the shell, which splits `args` into words as it would for a user. Stderr
// is discarded, so `out` holds stdout alone. The status stays -1 if the pipe cannot be opened.
ToolRun Month(const std::string& args) {
    ToolRun run;
    const std::string command = std::string(TW_MONTH_TOOL) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[256];
    std::size_t n;
    // Reads to the end before pclose, so the output is complete and the tool is not cut off while
    // writing.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code: on Linux, exit code 2 arrives as 512. A
    // tool ended by a signal gives -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// January 2024 starts on a Monday, so Monday weeks put a whole row of December first, while Sunday
// weeks leave only the 31st. February 2026 starts on a Sunday and fills exactly four rows, with a
// neighbour's row on each side. The second case also puts the option before the date.
TEST(MonthTool, PrintsTheGridWithNeighboursAndTheSelectedDay) {
    struct Case {
        const char* args;
        const char* out;
    } cases[] = {
        {"2024-01-10 --week-start 0", "25* 26* 27* 28* 29* 30* 31*\n"
                                      "1 2 3 4 5 6 7\n"
                                      "8 9 10! 11 12 13 14\n"
                                      "15 16 17 18 19 20 21\n"
                                      "22 23 24 25 26 27 28\n"
                                      "29 30 31 1* 2* 3* 4*\n"},
        {"--week-start 1 2024-01-02", "31* 1 2! 3 4 5 6\n"
                                      "7 8 9 10 11 12 13\n"
                                      "14 15 16 17 18 19 20\n"
                                      "21 22 23 24 25 26 27\n"
                                      "28 29 30 31 1* 2* 3*\n"
                                      "4* 5* 6* 7* 8* 9* 10*\n"},
        // Weeks from Sunday unless asked.
        {"2026-02-28", "25* 26* 27* 28* 29* 30* 31*\n"
                       "1 2 3 4 5 6 7\n"
                       "8 9 10 11 12 13 14\n"
                       "15 16 17 18 19 20 21\n"
                       "22 23 24 25 26 27 28!\n"
                       "1* 2* 3* 4* 5* 6* 7*\n"},
    };
    for (const Case& c : cases) {
        ToolRun run = Month(c.args);
        EXPECT_EQ(run.status, 0) << c.args;
        EXPECT_EQ(run.out, c.out) << c.args;
    }
}

// Covers impossible dates, wrong shapes, a year below the limit, a wrong number of dates and bad
// options. Each must exit with 2 and print nothing to stdout.
TEST(MonthTool, RefusesWhatIsNoDateOrNoOption) {
    for (const char* args :
         {"", "2024-02-30", "2023-02-29", "2024-13-01", "2024-1-5", "20240105", "2024-01-05x",
          "1600-12-31", "2024-01-05 2024-01-06", "2024-01-05 --week-start 2",
          "2024-01-05 --week-start", "--weeks 1 2024-01-05"}) {
        ToolRun run = Month(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(run.out, "") << args;
    }
    // The counterpart of "2023-02-29" above: the same day is valid in a leap year.
    EXPECT_EQ(Month("2024-02-29").status, 0);
    EXPECT_EQ(Month("--help").status, 0);
}

} // namespace
