// Torvane.exe: the command line, then one run of the shell.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "shell.h"

namespace {

// A GUI program started from a terminal still has its standard handles;
// started from the desktop it has none, and a message box says it instead.
void Tell(const std::string& text, bool error) {
    const HANDLE handle = GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD written = 0;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
        !WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) {
        MessageBoxA(nullptr, text.c_str(), "Torvane", error ? MB_ICONERROR : MB_ICONINFORMATION);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    std::vector<std::string> args;
    for (int i = 1; i < __argc; ++i) {
        args.emplace_back(__argv[i]);
    }
    const shell::CommandLine command = shell::ParseShellArguments(args);
    if (command.help) {
        Tell(shell::ShellUsage(), false);
        return 0;
    }
    if (!command.error.empty()) {
        Tell("Torvane: " + command.error + "\n\n" + shell::ShellUsage(), true);
        return 2;
    }
    return shell::RunShell(command.options);
}
