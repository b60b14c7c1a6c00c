// Our own accounting of what a loaded module creates and releases: its
// import slots of the creating and releasing functions are pointed at
// recorders for as long as the ledger lives. Wine's GetGuiResources always
// answers 0, so the leak checks count here instead.
#pragma once

#include <windows.h>

#include "import_patch.h"

#include <string>
#include <vector>

namespace frametest {

struct WindowCreation {
    HWND window = nullptr;
    DWORD exStyle = 0, style = 0;
    std::string className;
    bool titled = false;
    std::string title;
    int x = 0, y = 0, width = 0, height = 0;
    HWND parent = nullptr;
    HINSTANCE instance = nullptr;
};

// One SetTimer call that succeeded: the window, the id it answered and the period asked for.
struct TimerStart {
    HWND window = nullptr;
    UINT_PTR id = 0;
    UINT period = 0;
};

struct ImageLoad {
    std::string name;
    UINT type = 0;
    int width = 0, height = 0;
    UINT flags = 0;
    HANDLE result = nullptr;
};

class ImportLedger {
public:
    explicit ImportLedger(HMODULE module); // one ledger at a time
    ImportLedger(const ImportLedger&) = delete;
    ImportLedger& operator=(const ImportLedger&) = delete;

    // What was created through the module's imports and not released yet,
    // one description each ("brush 0x...", "thread 0x...", "timer 0x...:2", "module 0x...
    // (ENGLISH.Talk)").
    std::vector<std::string> Live() const;
    int Created() const; // every creation so far
    int Patched() const { return patch_.Patched(); }
    std::vector<WindowCreation> Windows() const;
    std::vector<ImageLoad> Images() const;
    // SetTimer calls that succeeded: (window, id).
    std::vector<std::pair<HWND, UINT_PTR>> Timers() const;
    std::vector<TimerStart> TimerStarts() const; // the same calls with their periods
    int ThreadsStarted() const;
    int ThreadsClosed() const;
    // LoadLibraryExA calls that opened a module (its file name, without the folder), in order,
    // and FreeLibrary calls that released one of them.
    std::vector<std::string> ModulesOpened() const;
    int ModulesFreed() const;

private:
    harness::ImportPatch patch_; // points the slots back when the ledger goes
};

} // namespace frametest
