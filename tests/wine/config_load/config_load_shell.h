// The real Tickwell.dll started in the stand-in shell, for the loader's end-to-end tests: a
// folder with the configuration file and the host log, what both hold after a run, and small
// picture files to lay out skins with.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"
#include "shell.h"

namespace cfgload {

// The plugin as built, beside the test program.
std::string TickwellPath();

// One test's files: the configuration, the host log and the pictures it lays out.
struct TestFolder {
    harness::TempDir dir;
    std::string configPath = dir.File("Torvane.cfg");
    std::string logPath = dir.File("host.log");
};

// A shell over a folder's configuration file. The plugin starts and stops on request, so
// one shell can see several starts; the message boxes are the test's to answer.
class ShellSession {
public:
    explicit ShellSession(const TestFolder& folder, int taskbarThickness = 30);
    ~ShellSession();
    ShellSession(const ShellSession&) = delete;
    ShellSession& operator=(const ShellSession&) = delete;

    bool Start(); // LoadPlugin: InitGlobalModule
    void Stop();  // UnloadPlugin: DoneModule
    shell::Shell* Shell() const { return shell_; }
    HWND Clock() const; // the window of class "Tickwell", or null

private:
    shell::Shell* shell_ = nullptr;
    bool started_ = false;
};

// "Key=Value" lines as a section "[Tickwell]" of a configuration file.
std::string TickwellSection(const std::vector<std::string>& lines);

// The keys of one section of a configuration file, as the host reads them: the first of
// each key, blanks at both ends and one pair of quotes around the value dropped. Nullopt
// when the file or the section is missing.
using Section = std::map<std::string, std::string>;
std::optional<Section> ReadSection(const std::string& path, const std::string& name);

// Keys the plugin writes at every run whatever the skin: the thirty alarm keys of every
// start and the run state of every stop.
bool WrittenAtEveryRun(const std::string& key);

// The configuration writes of the host log into that section, in order, as (key, value).
std::vector<std::pair<std::string, std::string>> LoggedWrites(const std::string& logPath,
                                                              const std::string& section);
// The names of the log's picture loads, in order, between the n-th call of InitGlobalModule
// (0 first) and its return.
std::vector<std::string> LoggedPictureLoads(const std::string& logPath, int start = 0);

// An opaque picture of one colour, as a 24-bit BMP.
bool WritePicture(const std::string& path, int width, int height, COLORREF colour = RGB(0, 0, 0));

} // namespace cfgload
