#include "frame_shell.h"

#include <cstring>

#include "st_api.h"
#include "host_types.h"

namespace frametest {

std::string TickwellPath() {
    return shell::ProgramFolder() + "Tickwell.dll";
}

ShellRun::ShellRun(const std::string& config, std::vector<harness::Reply> replies)
    : configPath(dir.File("Torvane.cfg")), logPath(dir.File("host.log")),
      boxes(std::make_unique<harness::DialogWatcher>(std::move(replies))) {
    harness::WriteTextFile(configPath, config);
    CreateDirectoryA(dir.File("Plugins").c_str(), nullptr);
    shell::ShellOptions options;
    options.configPath = configPath;
    options.pluginsDir = dir.File("Plugins");
    options.logPath = logPath;
    shell = shell::CreateShell(options);
}

// The plugin goes before the shell that holds it. The members are destroyed after this body, so
// the dialog watcher still answers boxes raised during the unload, and the folder goes last.
ShellRun::~ShellRun() {
    Unload();
    if (shell != nullptr)
        shell::DestroyShell(shell);
}

bool ShellRun::Load() {
    loaded = shell::LoadPlugin(shell, TickwellPath());
    return loaded;
}

void ShellRun::Unload() {
    // The flag makes a second call, or one after a failed Load, do nothing, so a test may unload
    // early and leave the rest to the destructor.
    if (loaded)
        shell::UnloadPlugin(shell);
    loaded = false;
}

std::string TickwellSection(const std::vector<std::string>& lines) {
    std::string text = "[Tickwell]\nShow Build-in Calendar=0\n";
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

bool WriteFacePicture(const std::string& path, int width, int height, COLORREF colour) {
    harness::ScreenPixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), colour);
    return harness::SaveBmp(pixels, path);
}

std::vector<std::string> PictureFaceLines(const std::string& path) {
    // No digits, seconds or marker: nothing but the main picture sizes the face.
    return {"Background Type=1", "Main Skin=" + path, "Use Smart Skins Search*=0",
            "Show Text Time=0",  "Show Seconds=0",    "AM/PM Position=2",
            "OffsetX=0",         "OffsetY=0"};
}

std::optional<bool> ReadSwitch(const std::string& configPath, const char* key) {
    host::ConfigSource source{};
    // The zeroed struct and the size less one keep the path terminated; a longer path is cut
    // short.
    std::strncpy(source.path, configPath.c_str(), sizeof source.path - 1);
    tw::CfgHandle context{};
    if (!OpenCFGr(reinterpret_cast<tw::HostValue>(&source), &context))
        return std::nullopt;
    FindSection("Tickwell", FALSE, &context);
    // A missing key gives each default back; a written one gives its value twice.
    const int withOn = GetCFGBool(key, -1, &context);
    const int withOff = GetCFGBool(key, 0, &context);
    CloseCFGr(&context);
    // With the key missing the reads are -1 and 0, which differ as truth values; a stored 0 reads
    // 0 twice and gives false.
    if ((withOn != 0) != (withOff != 0))
        return std::nullopt;
    return withOn != 0;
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
    // Going on after a match collects duplicates too.
    return TRUE;
}

} // namespace

std::vector<HWND> WindowsOfClass(shell::Shell* shell, const char* className) {
    std::vector<HWND> found;
    Search search{className, &found};
    // This covers only the calling thread's top-level windows, so call it from the thread that
    // created them; child windows need the two searches below.
    EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(&search));
    if (shell != nullptr) {
        EnumChildWindows(shell::DesktopWindow(shell), Collect, reinterpret_cast<LPARAM>(&search));
        EnumChildWindows(shell::TaskbarWindow(shell), Collect, reinterpret_cast<LPARAM>(&search));
    }
    return found;
}

} // namespace frametest
