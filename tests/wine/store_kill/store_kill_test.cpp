// The configuration store killed mid-write. A writer on the real
// starter.dll saves the plugin's thirty alarm keys (or applies the settings
// window's changes) over and over, alternating two sets of values, and is
// ended by TerminateProcess at random moments (under Wine the process is
// killed outright, as by SIGKILL). After each kill the file reads whole:
// every line is the line of one of the two sets, in the file's order, with
// its comments; an Apply, one transaction, is never seen half done.
// TW_STORE_KILLS sets the kills per writer (default 10; scripts/store-kill
// runs 500 each).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "cfg_document.h"
#include "harness.h"

namespace {

const char kInitial[] = "; Torvane configuration: comments, blanks and order are kept\r\n"
                        "[Torvane]\r\n"
                        "Plugins=Tickwell.dll\r\n"
                        "\r\n"
                        "[Other]\r\n"
                        "XPos=1\r\n"
                        "Play Alarm 0=1\r\n"
                        "[Tickwell]\r\n"
                        "# the clock's own\r\n"
                        "XPos = 290\r\n"
                        "YPos=230\r\n"
                        "oops, a line that is no key\r\n"
                        "Show Seconds=yes\r\n"
                        "Text Color=555555\r\n"
                        "Say Time=3\r\n"
                        "User Time Format=hh*nn\r\n"
                        "Main Skin=Skins\\Default\\main.png\r\n"
                        "Text Font=Arial,12,700,0,204,0\r\n"
                        "Days Box=10,20,150,120\r\n"
                        "Month PosXY=60,12\r\n"
                        "; the alarms\r\n"
                        "Play Alarm 0=0\r\n"
                        "Alarm 0 Time (24H Format)=07:30\r\n"
                        "Message 0=Пора вставать!\r\n"
                        "Play Alarm 9=0\r\n"
                        "Alarm 9 Time (24H Format)=\r\n"
                        "Message 9=\r\n"
                        "; the end\r\n";

std::string WriterPath() {
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string path = self;
    return path.substr(0, path.find_last_of('\\') + 1) + "store_kill_writer.exe";
}

HANDLE StartWriter(const std::string& config, const char* mode, const char* set,
                   const std::string& ready) {
    std::string command =
        "\"" + WriterPath() + "\" \"" + config + "\" " + mode + " " + set + " \"" + ready + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return nullptr;
    CloseHandle(process.hThread);
    return process.hProcess;
}

bool RunWriter(const std::string& config, const char* mode, const char* set) {
    HANDLE process = StartWriter(config, mode, set, config + ".ready");
    if (!process)
        return false;
    const bool ended = WaitForSingleObject(process, 60000) == WAIT_OBJECT_0;
    DWORD code = 1;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return ended && code == 0;
}

std::string Text(const std::string& path) {
    return harness::ReadFileBytes(path).value_or("<no file>");
}

int KillsPerWriter() {
    const char* text = std::getenv("TW_STORE_KILLS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 10;
}

int LeftoverTempFiles(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\~tw*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int n = 0;
    do {
        ++n;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return n;
}

struct KillCounts {
    int kills = 0, allA = 0, allB = 0, mixed = 0, leftovers = 0;
    int inCommit = 0; // kills while a commit's new file stood beside the configuration
};

// Kills the writer `kills` times, each at a random moment of its loop, and
// checks the file after each.
KillCounts KillWhileWriting(const char* mode, int kills, int longestWaitMs) {
    KillCounts counts;
    harness::TempDir dir;
    const std::string config = dir.File("Torvane.cfg");
    const std::string ready = config + ".ready";
    const std::string copy = dir.File("second.cfg");
    EXPECT_TRUE(harness::WriteFileBytes(config, kInitial));
    EXPECT_TRUE(RunWriter(config, mode, "a"));
    const std::string textA = Text(config);
    EXPECT_TRUE(harness::WriteFileBytes(copy, textA));
    EXPECT_TRUE(RunWriter(copy, mode, "b"));
    const std::string textB = Text(copy);
    DeleteFileA(copy.c_str());
    const cfg::Document a = cfg::ParseDocument(textA), b = cfg::ParseDocument(textB);
    EXPECT_EQ(a.lines.size(), b.lines.size());
    int changing = 0;
    for (std::size_t i = 0; i < a.lines.size() && i < b.lines.size(); ++i)
        changing += a.lines[i].text != b.lines[i].text;
    EXPECT_GE(changing, std::string(mode) == "alarms" ? 20 : 10) << textA << "\n" << textB;
    if (::testing::Test::HasFailure())
        return counts;

    std::mt19937 random(GetTickCount());
    for (int k = 0; k < kills; ++k) {
        DeleteFileA(ready.c_str());
        HANDLE writer = StartWriter(config, mode, "both", ready);
        EXPECT_NE(writer, nullptr);
        if (!writer)
            break;
        const bool started = harness::PumpUntil(
            [&] {
                return GetFileAttributesA(ready.c_str()) != INVALID_FILE_ATTRIBUTES ||
                       WaitForSingleObject(writer, 0) == WAIT_OBJECT_0;
            },
            30000);
        EXPECT_TRUE(started) << "the writer never finished its first set";
        EXPECT_EQ(WaitForSingleObject(writer, 0), WAIT_TIMEOUT) << "the writer stopped by itself";
        // A random moment of the loop, to the microsecond.
        Sleep(random() % (longestWaitMs + 1));
        LARGE_INTEGER now, until, frequency;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&now);
        until.QuadPart = now.QuadPart + frequency.QuadPart * (random() % 1000) / 1000000;
        while (now.QuadPart < until.QuadPart)
            QueryPerformanceCounter(&now);
        TerminateProcess(writer, 9);
        WaitForSingleObject(writer, 30000);
        CloseHandle(writer);
        ++counts.kills;
        counts.inCommit += LeftoverTempFiles(dir.Path()) > 0;

        const std::string text = Text(config);
        const cfg::Document doc = cfg::ParseDocument(text);
        bool whole = doc.lines.size() == a.lines.size() && cfg::SerialiseDocument(doc) == text;
        int newer = 0, older = 0;
        for (std::size_t i = 0; whole && i < doc.lines.size(); ++i) {
            const std::string& line = doc.lines[i].text;
            whole = line == a.lines[i].text || line == b.lines[i].text;
            if (a.lines[i].text != b.lines[i].text) {
                newer += line == b.lines[i].text;
                older += line == a.lines[i].text;
            }
        }
        EXPECT_TRUE(whole) << "after kill " << k + 1 << " the file reads:\n" << text;
        if (!whole)
            break;
        if (newer == 0)
            ++counts.allA;
        else if (older == 0)
            ++counts.allB;
        else
            ++counts.mixed;
    }
    // A kill between the new file's write and its swap leaves that file; the
    // next write takes it over, so there is never more than one.
    counts.leftovers = LeftoverTempFiles(dir.Path());
    EXPECT_LE(counts.leftovers, 1) << "temporary files pile up beside the configuration";
    std::printf(
        "%s: %d kills (%d in a commit, its new file not yet swapped in); the file held set a %d "
        "times, set b %d times, part of each %d times; %d temporary files left\n",
        mode, counts.kills, counts.inCommit, counts.allA, counts.allB, counts.mixed,
        counts.leftovers);
    return counts;
}

TEST(StoreKilledMidWrite, TheAlarmSaveLeavesEachKeyOldOrNew) {
    const KillCounts counts = KillWhileWriting("alarms", KillsPerWriter(), 300);
    EXPECT_EQ(counts.kills, KillsPerWriter());
}

TEST(StoreKilledMidWrite, TheSettingsApplyIsWholeOrNotAtAll) {
    const KillCounts counts = KillWhileWriting("settings", KillsPerWriter(), 60);
    EXPECT_EQ(counts.kills, KillsPerWriter());
    EXPECT_EQ(counts.mixed, 0) << "an Apply was seen half done";
}

} // namespace
