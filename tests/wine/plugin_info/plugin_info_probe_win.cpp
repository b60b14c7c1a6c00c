// Stands in for the host's program: loads a plugin DLL and asks it for its
// information on command, one command per line on standard input.
//
//   load         LoadLibraryA(argv[1])           -> "loaded" or "failed N"
//   call         GetPluginInfo                    -> "languages NAME ... NAME" (46 names)
//   bench N      N calls of GetPluginInfo         -> "bench MICROSECONDS-PER-CALL"
//   unload       FreeLibrary                      -> "unloaded"
//   quit         ends the program
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "TorvaneSDK.h"

namespace {

using GetPluginInfoFunction = tw::PluginInfo*(__stdcall*)();

// Flushes after each line because standard output into a pipe is buffered: without it the asking
// program would wait for an answer still held here.
void Answer(const char* text) {
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Reads row 16, so a table of 16 rows or fewer, like a missing record, is answered with
// "languages?". The list must hold 46 names; the count is fixed here and not taken from the row.
void PrintLanguages(const tw::PluginInfo* info) {
    if (!info || info->rowCount <= 16) {
        Answer("languages?");
        return;
    }
    auto list = reinterpret_cast<const char* const*>(info->rows[16].data2);
    std::fputs("languages", stdout);
    for (int i = 0; i < 46; ++i)
        std::printf(" %s", list[i]);
    // Ends the line begun above and flushes it.
    Answer("");
}

} // namespace

// Returns 2 when no DLL path is given. The loop ends at "quit" or when standard input closes, so
// the probe does not outlive its pipe.
int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    HMODULE plugin = nullptr;
    GetPluginInfoFunction getInfo = nullptr;
    char line[256];
    while (std::fgets(line, sizeof line, stdin)) {
        // fgets keeps the line end, which would make every comparison below fail.
        line[std::strcspn(line, "\r\n")] = '\0';
        if (std::strcmp(line, "load") == 0) {
            plugin = LoadLibraryA(argv[1]);
            getInfo = plugin ? reinterpret_cast<GetPluginInfoFunction>(
                                   reinterpret_cast<void*>(GetProcAddress(plugin, "GetPluginInfo")))
                             : nullptr;
            char text[64] = "loaded";
            // Covers both a DLL that does not load and one without the export; in the second case
            // plugin stays set and can still be unloaded.
            if (!getInfo)
                std::snprintf(text, sizeof text, "failed %lu", GetLastError());
            Answer(text);
        } else if (std::strcmp(line, "call") == 0) {
            PrintLanguages(getInfo ? getInfo() : nullptr);
        } else if (std::strncmp(line, "bench ", 6) == 0 && getInfo) {
            // Without a loaded plugin the condition fails and the command ends up at "?". 1000
            // calls in 5000 ticks of a 10 MHz counter are 500 microseconds, printed as 0.50; a
            // count of 0 divides by 1.
            int count = std::atoi(line + 6);
            LARGE_INTEGER frequency, start, end;
            QueryPerformanceFrequency(&frequency);
            QueryPerformanceCounter(&start);
            for (int i = 0; i < count; ++i)
                getInfo();
            QueryPerformanceCounter(&end);
            char text[64];
            std::snprintf(text, sizeof text, "bench %.2f",
                          1e6 * double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart) /
                              (count > 0 ? count : 1));
            Answer(text);
        } else if (std::strcmp(line, "unload") == 0) {
            if (plugin)
                FreeLibrary(plugin);
            // Both are cleared so that a later "call" answers "languages?" and does not jump into
            // unloaded code.
            plugin = nullptr;
            getInfo = nullptr;
            Answer("unloaded");
        } else if (std::strcmp(line, "quit") == 0) {
            break;
        } else {
            Answer("?");
        }
    }
    if (plugin)
        FreeLibrary(plugin);
    return 0;
}
