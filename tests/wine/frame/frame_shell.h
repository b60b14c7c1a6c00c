// A stand-in shell for one test, with its own configuration file and
// plugins folder, and ways to read what the plugin left in the file.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "harness.h"
#include "shell.h"

namespace frametest {

// The plugin as built, beside the test program.
std::string TickwellPath();

struct ShellRun {
    harness::TempDir dir;
    std::string configPath;
    std::string logPath;
    shell::Shell* shell = nullptr;
    // Answers the message boxes of the run, so none can hang a test: in
    // the order of `replies`, any further one with Esc.
    std::unique_ptr<harness::DialogWatcher> boxes;

    // `config` is the text of the configuration file.
    explicit ShellRun(const std::string& config, std::vector<harness::Reply> replies = {});
    ~ShellRun();
    bool Load(); // the real Tickwell.dll
    void Unload();
    bool loaded = false;
};

// The section "Tickwell" with these lines (e.g. "Clock Z-Order=2"), after
// "Show Build-in Calendar=0": without calendar pictures the loader would
// switch the calendar off with a message.
std::string TickwellSection(const std::vector<std::string>& lines);

// A theme face of one colour, as a picture file: the face is as large as
// its main picture. The lines of a section that uses it.
bool WriteFacePicture(const std::string& path, int width, int height, COLORREF colour);
std::vector<std::string> PictureFaceLines(const std::string& path);

// A switch of the section "Tickwell" as the host reads it; nullopt when the
// file does not hold the key.
std::optional<bool> ReadSwitch(const std::string& configPath, const char* key);

// Windows of this process of the class, top-level or children of the
// shell's desktop and taskbar.
std::vector<HWND> WindowsOfClass(shell::Shell* shell, const char* className);

} // namespace frametest
