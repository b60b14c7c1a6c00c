/*
 * Gives the shell tests their groundwork: options that keep a shell's files inside a temporary
 * directory, scoped lifetimes for a shell and a plugin DLL, a program runner, log readers and
 * rectangle checks. A test builds its options, creates a ShellScope from them, works on the shell
 * and then reads the log at the same logPath. LogFind filters what LogLines returns, and LogLines
 * converts the file from UTF-8 so its text compares with the tests' literals. Failures come back
 * as null, -1 or an empty list, so callers have to check.
 */
#include "shell_test_support.h"

namespace shelltest {

std::string BinFile(const std::string& name) {
    return shell::ProgramFolder() + name;
}

shell::ShellOptions OptionsIn(const harness::TempDir& dir) {
    shell::ShellOptions options;
    options.configPath = dir.File("Torvane.cfg");
    options.pluginsDir = dir.File("Plugins");
    options.logPath = dir.File("host.log");
    // The result is ignored, so a second call for the same directory, where the folder already
    // exists, works as well.
    CreateDirectoryA(options.pluginsDir.c_str(), nullptr);
    return options;
}

ShellScope::ShellScope(const shell::ShellOptions& options) : shell_(shell::CreateShell(options)) {}

ShellScope::~ShellScope() {
    shell::DestroyShell(shell_);
}

FakePlugin::FakePlugin() : module_(LoadLibraryA(Path().c_str())) {
    if (module_ == nullptr) {
        return;
    }
    // Going through void* keeps compilers quiet about casts between unlike function types. The
    // pointers are good only until the destructor frees the module.
    auto state = reinterpret_cast<FakeStateFunction>(
        reinterpret_cast<void*>(GetProcAddress(module_, "FakeState")));
    messageBox_ = reinterpret_cast<FakeMessageBoxFunction>(
        reinterpret_cast<void*>(GetProcAddress(module_, "FakeMessageBox")));
    state_ = state != nullptr ? state() : nullptr;
}

FakePlugin::~FakePlugin() {
    if (module_ != nullptr) {
        FreeLibrary(module_);
    }
}

int FakePlugin::ShowMessageBox(const char* text, const char* caption, UINT style) const {
    return messageBox_ != nullptr ? messageBox_(text, caption, style) : -1;
}

int RunProgram(const std::string& program, const std::string& arguments, DWORD timeoutMs) {
    // The quotes keep a path with spaces together as the first argument. The string is not const
    // because CreateProcess takes a writable buffer.
    std::string command = "\"" + program + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return -1;
    }
    // This value stays when the wait does not succeed, so a timeout returns -1, just like a
    // program that did not start. The 99 below is never returned.
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process.hProcess, &code);
    } else {
        TerminateProcess(process.hProcess, 99);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

// The log is UTF-8; our literals are CP1251.
std::string FromUtf8(const std::string& text) {
    // The first call of each pair only measures. Empty text measures 0 and comes out as an empty
    // string.
    const int wide =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring buffer(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), buffer.data(),
                        wide);
    const int narrow =
        WideCharToMultiByte(CP_ACP, 0, buffer.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(narrow), '\0');
    WideCharToMultiByte(CP_ACP, 0, buffer.data(), wide, out.data(), narrow, nullptr, nullptr);
    return out;
}

std::vector<std::string> LogLines(const std::string& path) {
    std::vector<std::string> lines;
    const auto utf8 = harness::ReadFileBytes(path);
    const std::optional<std::string> bytes =
        utf8 ? std::optional<std::string>(FromUtf8(*utf8)) : std::nullopt;
    if (!bytes) {
        return lines;
    }
    size_t start = 0;
    while (start < bytes->size()) {
        size_t end = bytes->find("\r\n", start);
        if (end == std::string::npos) {
            end = bytes->size();
        }
        const std::string line = bytes->substr(start, end - start);
        // "12:00:00.000 #0024 text"
        const size_t first = line.find(' ');
        // For the sample, the spaces are at 12 and 18, so the text starts at 19. A line with fewer
        // than two spaces is kept whole.
        const size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
        lines.push_back(second == std::string::npos ? line : line.substr(second + 1));
        start = end + 2;
    }
    return lines;
}

std::vector<std::string> LogFind(const std::string& path, const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& line : LogLines(path)) {
        if (line.find(text) != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

RECT WindowRect(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return r;
}

RECT RectIn(HWND window, HWND parent) {
    RECT r = WindowRect(window);
    // A null source window means screen coordinates, and the RECT is passed as its two corner
    // points.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

::testing::AssertionResult SameRect(const RECT& a, const RECT& e) {
    if (EqualRect(&a, &e)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "rect (" << a.left << "," << a.top << ")-(" << a.right
                                         << "," << a.bottom << "), expected (" << e.left << ","
                                         << e.top << ")-(" << e.right << "," << e.bottom << ")";
}

} // namespace shelltest
