// What the shell's tests share: a shell of their own in a scratch folder,
// the test plugin held loaded, and the host log read back.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "fake_plugin.h"
#include "harness.h"
#include "shell.h"

namespace shelltest {

// A file beside the test program (build/bin): the shell's programs, the DLLs.
std::string BinFile(const std::string& name);

// A shell whose configuration, plugins folder and log are in `dir`.
shell::ShellOptions OptionsIn(const harness::TempDir& dir);

// Creates a shell and destroys it with the scope.
class ShellScope {
public:
    explicit ShellScope(const shell::ShellOptions& options);
    ~ShellScope();
    ShellScope(const ShellScope&) = delete;
    ShellScope& operator=(const ShellScope&) = delete;

    shell::Shell* get() const { return shell_; }
    operator shell::Shell*() const { return shell_; }

private:
    shell::Shell* shell_;
};

// FakePlugin.dll, loaded by the test itself: its switches can be set before
// the shell loads the same module, and what it saw outlives its unload.
class FakePlugin {
public:
    FakePlugin();
    ~FakePlugin();
    FakePlugin(const FakePlugin&) = delete;
    FakePlugin& operator=(const FakePlugin&) = delete;

    bool Loaded() const { return state_ != nullptr; }
    FakePluginState& State() const { return *state_; }
    int ShowMessageBox(const char* text, const char* caption, UINT style) const;
    static std::string Path() { return BinFile("FakePlugin.dll"); }

private:
    HMODULE module_ = nullptr;
    FakePluginState* state_ = nullptr;
    FakeMessageBoxFunction messageBox_ = nullptr;
};

// Runs a program with a command line; its exit code, or -1.
int RunProgram(const std::string& program, const std::string& arguments, DWORD timeoutMs = 60000);

// The log's lines without their time and thread.
std::vector<std::string> LogLines(const std::string& path);
// The lines that hold `text`.
std::vector<std::string> LogFind(const std::string& path, const std::string& text);

RECT WindowRect(HWND window);
// A window's rectangle in the client coordinates of another.
RECT RectIn(HWND window, HWND parent);
::testing::AssertionResult SameRect(const RECT& actual, const RECT& expected);

} // namespace shelltest
