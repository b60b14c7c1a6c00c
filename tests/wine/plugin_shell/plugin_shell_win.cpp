// The host folder, the shell over it and the plugin's start and stop.
#include "plugin_shell.h"

#include <cstring>

namespace harness {

std::string TickwellPath() {
    return shell::ProgramFolder() + "Tickwell.dll";
}

HostFolder::HostFolder() {
    CreateDirectoryA(pluginsDir.c_str(), nullptr);
}

HostFolder::HostFolder(std::string_view config) : HostFolder() {
    WriteConfig(config);
}

bool HostFolder::WriteConfig(std::string_view text) const {
    return WriteTextFile(configPath, text);
}

std::optional<std::string> HostFolder::Config() const {
    return ReadFileBytes(configPath);
}

std::vector<std::string> HostFolder::LogLines() const {
    return harness::LogLines(logPath);
}

PluginShell::PluginShell(const HostFolder& folder, const ShellSettings& settings) {
    shell::ShellOptions options;
    options.configPath = folder.configPath;
    options.pluginsDir = folder.pluginsDir;
    if (settings.log)
        options.logPath = folder.logPath;
    options.taskbarEdge = settings.taskbarEdge;
    options.taskbarThickness = settings.taskbarThickness;
    options.wallpaperColour = settings.wallpaperColour;
    options.wallpaper = settings.wallpaper;
    shell_ = shell::CreateShell(options);
}

PluginShell::~PluginShell() {
    Stop();
    if (shell_ != nullptr)
        shell::DestroyShell(shell_);
}

bool PluginShell::Start() {
    if (shell_ == nullptr || started_)
        return false;
    started_ = shell::LoadPlugin(shell_, TickwellPath());
    return started_;
}

void PluginShell::Stop() {
    if (started_)
        shell::UnloadPlugin(shell_);
    started_ = false;
}

std::vector<HWND> PluginShell::Windows(const char* className) const {
    return WindowsOfClass(shell_, className);
}

HWND PluginShell::Clock() const {
    const std::vector<HWND> clocks = Windows("Tickwell");
    return clocks.empty() ? nullptr : clocks.front();
}

RECT PluginShell::ClockRect() const {
    RECT r = {};
    GetWindowRect(Clock(), &r);
    return r;
}

PluginRun::PluginRun(std::string_view config, const ShellSettings& settings,
                     std::vector<Reply> replies)
    : HostFolder(config), PluginShell(*this, settings), boxes(std::move(replies)) {}

PluginRun::~PluginRun() {
    Stop(); // while the watcher still answers what the stop may show
}

namespace {

struct Search {
    const char* className;
    std::vector<HWND>* found;
};

BOOL CALLBACK Collect(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::strcmp(name, search->className) == 0)
        search->found->push_back(window);
    return TRUE;
}

} // namespace

std::vector<HWND> WindowsOfClass(shell::Shell* shell, const char* className) {
    std::vector<HWND> found;
    Search search{className, &found};
    EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(&search));
    if (shell != nullptr) {
        EnumChildWindows(shell::DesktopWindow(shell), Collect, reinterpret_cast<LPARAM>(&search));
        EnumChildWindows(shell::TaskbarWindow(shell), Collect, reinterpret_cast<LPARAM>(&search));
    }
    return found;
}

} // namespace harness
