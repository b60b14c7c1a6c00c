// Figures of a start with the default skin: InitGlobalModule, which sends the
// layered clock's first frame before it returns, and its parts: the pictures
// (inside LoadImageEx), the rest of the configuration's load, its writes, and
// what comes after the load (the windows, the first frame, tray and timers).
// The first start of the process is the one a user waits for; the later ones
// find the shell's decoded pictures and its parsed file. Not a test: it prints.
//
//   start_benchmark [--starts N] [--prepare FILE | --config FILE]
//
// --prepare starts once on a fresh file and keeps the file the start left
// (the alarms written, the names the loader corrects); --config starts from
// such a file, as a user's start after the first one does. The plugin's own
// ledger (TICKWELL_COSTS) times the first start's steps after the admission.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "harness.h"
#include "host_calls.h"
#include "plugin_shell.h"

namespace {

struct StartFigures {
    double initMs = 0;
    cfgload::LoaderFigures loader;
    std::string steps; // "name ms, ..." from the plugin's ledger
};

// The start's parts from the file the plugin's stop wrote.
std::string StartSteps(const std::string& path) {
    const auto text = harness::ReadFileBytes(path);
    if (!text)
        return {};
    std::string steps;
    std::size_t at = 0;
    while (at < text->size()) {
        std::size_t end = text->find('\n', at);
        if (end == std::string::npos)
            end = text->size();
        char name[64] = {};
        unsigned long count = 0;
        double us = 0;
        const std::string line = text->substr(at, end - at);
        if (std::sscanf(line.c_str(), "cost start-%63s %lu %lf", name, &count, &us) == 3) {
            char part[96];
            std::snprintf(part, sizeof part, "%s%s %.1f", steps.empty() ? "" : ", ", name,
                          us / 1000);
            steps += part;
        }
        at = end + 1;
    }
    return steps;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void Print(const char* name, double init, double pictures, double loader, double writes) {
    std::printf("%-22s InitGlobalModule %7.1f ms: pictures %6.1f, configuration %6.1f (writes "
                "%5.1f), windows and first frame %6.1f\n",
                name, init, pictures, loader - pictures, writes, init - loader);
}

} // namespace

int main(int argc, char** argv) {
    int starts = 10;
    std::string prepare, config;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--starts") == 0 && i + 1 < argc)
            starts = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--prepare") == 0 && i + 1 < argc)
            prepare = argv[++i];
        else if (std::strcmp(argv[i], "--config") == 0 && i + 1 < argc)
            config = argv[++i];
    }
    const auto skin = harness::DefaultSkinSection();
    if (!skin) {
        std::printf("no default skin beside the program\n");
        return 1;
    }
    harness::HostFolder folder;
    if (!config.empty()) {
        const auto text = harness::ReadFileBytes(config);
        if (!text || !harness::WriteFileBytes(folder.configPath, *text))
            return 1;
    } else if (!harness::WriteTextFile(folder.configPath, *skin + "Clock Z-Order=1\n")) {
        return 1;
    }
    if (!prepare.empty())
        starts = 1;
    const std::string costsPath = folder.dir.File("costs.txt");
    SetEnvironmentVariableA("TICKWELL_COSTS", costsPath.c_str());
    HMODULE module = LoadLibraryA(harness::TickwellPath().c_str());
    if (module == nullptr)
        return 1;
    std::vector<StartFigures> runs;
    {
        cfgload::HostCalls calls(module);
        harness::DialogWatcher boxes;
        harness::PluginShell session(folder);
        if (session.Shell() == nullptr)
            return 1;
        for (int i = 0; i < starts; ++i) {
            calls.Reset();
            LARGE_INTEGER frequency, before, after;
            QueryPerformanceFrequency(&frequency);
            QueryPerformanceCounter(&before);
            if (!session.Start())
                return 1;
            QueryPerformanceCounter(&after);
            StartFigures f;
            f.initMs = 1000.0 * static_cast<double>(after.QuadPart - before.QuadPart) /
                       static_cast<double>(frequency.QuadPart);
            f.loader = calls.Figures();
            session.Stop();
            f.steps = StartSteps(costsPath);
            runs.push_back(f);
        }
    }
    FreeLibrary(module);
    if (!prepare.empty()) {
        const auto text = folder.Config();
        return text && harness::WriteFileBytes(prepare, *text) ? 0 : 1;
    }

    const StartFigures& first = runs.front();
    std::printf("start with the default skin, layered, %s (%d picture loads, %d write "
                "transactions)\n",
                config.empty() ? "on a fresh file" : "on the file a start left",
                first.loader.pictureLoads, first.loader.writeTransactions);
    Print("first start", first.initMs, first.loader.picturesMs, first.loader.loaderMs,
          first.loader.writesMs);
    std::printf("first start's steps, ms: %s\n", first.steps.c_str());
    if (runs.size() > 1) {
        std::vector<double> init, pictures, loader, writes;
        for (std::size_t i = 1; i < runs.size(); ++i) {
            init.push_back(runs[i].initMs);
            pictures.push_back(runs[i].loader.picturesMs);
            loader.push_back(runs[i].loader.loaderMs);
            writes.push_back(runs[i].loader.writesMs);
        }
        Print("later starts (median)", Median(init), Median(pictures), Median(loader),
              Median(writes));
        std::printf("second start's steps, ms: %s\n", runs[1].steps.c_str());
    }
    return 0;
}
