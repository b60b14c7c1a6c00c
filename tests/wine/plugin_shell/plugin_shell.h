#pragma once
// The real Tickwell.dll running in the stand-in shell, in the test's own process: the one
// fixture of every end-to-end test of the plugin. A test lays out a host folder (its
// configuration file, the host log, the pictures it needs), starts a shell over it with the
// options it needs, starts and stops the plugin, pumps messages while the clock runs, finds the
// clock window, reads the log and the file, and stops cleanly:
//
//     harness::PluginRun run(harness::TickwellSection({harness::kNoCalendar, "Clock Z-Order=1"}));
//     ASSERT_TRUE(run.Start());
//     HWND clock = run.Clock();
//     harness::PumpFor(1200);  // a tick or two
//     run.Stop();
//     EXPECT_EQ(harness::ReadSwitch(run.configPath, "Talked"), true);
//
// What the process gives every test alike: the program is the test program itself (its version
// resource is the host version the plugin reads), the plugin is the one Tickwell.dll beside it,
// and the plugins folder the plugin itself looks in (voice packs) is Plugins\ beside the
// program, as the plugin derives it from the host's module; the folder's own Plugins\ is only
// where the shell looks for plugins to load by name. The default skin lies beside the program in
// Skins\Default\, and the skin's picture names are relative to the program's folder.
// Local time is the process's: a test that needs a time of day runs in a process of its own
// with a POSIX TZ (tw_plugin_test_in_zone in this folder's CMakeLists.txt).
#include <windows.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TorvaneSDK.h"
#include "harness.h"
#include "shell.h"

namespace harness {

// ---- The host folder and the shell ----------------------------------------------------------

// The plugin as built, beside the test program. Every start loads this module, so a test may
// load it first itself (LoadLibraryA) to patch its imports or look at its classes.
std::string TickwellPath();

// The desktop's colour in every test shell: there is no wallpaper picture, so every backdrop
// pixel is this.
constexpr COLORREF kWallpaper = RGB(0x30, 0x60, 0x20);

// One test's host folder: the configuration file, the host log, an empty Plugins\ for the shell
// and room for the pictures the test lays out. It outlives the shells over it, so a second start
// sees what the first one left in the file.
class HostFolder {
public:
    HostFolder();
    // With a configuration file holding `config` (Windows line ends).
    explicit HostFolder(std::string_view config);
    HostFolder(const HostFolder&) = delete;
    HostFolder& operator=(const HostFolder&) = delete;

    TempDir dir;
    const std::string configPath = dir.File("Torvane.cfg");
    const std::string logPath = dir.File("host.log");
    const std::string pluginsDir = dir.File("Plugins");

    std::string File(std::string_view name) const { return dir.File(name); }
    bool WriteConfig(std::string_view text) const; // over the old file, Windows line ends
    std::optional<std::string> Config() const;     // the file as it is now
    std::vector<std::string> LogLines() const;     // the host log so far, line ends dropped
};

// How the shell is started; everything else comes from the folder.
struct ShellSettings {
    int taskbarEdge = 3; // 0 left, 1 top, 2 right, 3 bottom
    int taskbarThickness = 30;
    COLORREF wallpaperColour = kWallpaper;
    std::string wallpaper; // a picture file; empty: the colour alone
    bool log = true;       // the host log in the folder
};

// A shell over a folder. The plugin starts and stops on request, so one shell can see several
// starts; the destructor stops a started plugin, then the shell. Message boxes are the test's to
// answer (a harness::DialogWatcher made before the start).
class PluginShell {
public:
    explicit PluginShell(const HostFolder& folder, const ShellSettings& settings = {});
    ~PluginShell();
    PluginShell(const PluginShell&) = delete;
    PluginShell& operator=(const PluginShell&) = delete;

    bool Start(); // loads Tickwell.dll, InitGlobalModule; false without a shell or when started
    void Stop();  // DoneModule, unloads; nothing when not started
    bool Started() const { return started_; }

    shell::Shell* Shell() const { return shell_; } // null when it could not be created
    // What the host saw so far; only with a shell.
    const shell::ShellCounters& Counters() const { return shell::GetCounters(shell_); }

    // Windows of this process of the class, top-level or below the shell's desktop and taskbar.
    std::vector<HWND> Windows(const char* className) const;
    HWND Clock() const;     // the window of class "Tickwell", or null
    RECT ClockRect() const; // its screen rectangle, empty without one

private:
    shell::Shell* shell_ = nullptr;
    bool started_ = false;
};

// The common case in one object: a fresh folder with this configuration, a watcher that answers
// the run's message boxes (in the order of `replies`, any further one with Esc, so none can hang
// a test) and a shell over the folder. The plugin is stopped before the watcher goes.
class PluginRun : public HostFolder, public PluginShell {
public:
    explicit PluginRun(std::string_view config, const ShellSettings& settings = {},
                       std::vector<Reply> replies = {});
    ~PluginRun();

    DialogWatcher boxes;
};

// Windows of this process of the class, top-level or below the shell's desktop and taskbar
// (any of which may be null).
std::vector<HWND> WindowsOfClass(shell::Shell* shell, const char* className);

// ---- The configuration file -----------------------------------------------------------------

// "Show Build-in Calendar=0": without calendar pictures the loader would switch the calendar
// off with a message box.
inline constexpr char kNoCalendar[] = "Show Build-in Calendar=0";

// Placement modes, as "Clock Z-Order" holds them.
enum class ClockMode { Desktop = 0, Popup = 1, OnTop = 2, Taskbar = 3 };
std::string ModeLine(ClockMode mode); // "Clock Z-Order=N"

// A configuration text: the section "[Tickwell]" with these lines ("Key=Value"); of a key
// given twice the last line stays.
std::string TickwellSection(const std::vector<std::string>& lines);
// The default skin's section as it lies beside the program; nullopt when it is missing.
std::optional<std::string> DefaultSkinSection();
// The default skin's section with these lines over it ("[Tickwell]" alone without the skin).
std::string DefaultSkinConfig(const std::vector<std::string>& lines);
// The lines put into the section "Tickwell" of a configuration text: a key it holds already
// has its line replaced (the host reads a key's first line only), a new one goes at the
// section's end. A text without the section gets one.
std::string WithKeys(std::string config, const std::vector<std::string>& lines);

// A picture face as large as its main picture: no digits, seconds or marker; the lines of the
// section that uses the picture file.
std::vector<std::string> PictureFaceLines(const std::string& picturePath);

// An opaque picture of one colour, as a 24-bit BMP.
bool WritePicture(const std::string& path, int width, int height, COLORREF colour = RGB(0, 0, 0));

// The keys of one section of a configuration file as text: the first of each key, blanks at
// both ends and one pair of quotes around the value dropped. Nullopt when the file or the
// section is missing.
using Section = std::map<std::string, std::string>;
std::optional<Section> ReadSection(const std::string& path, const std::string& name);

// A switch of the section "Tickwell" as the host reads it (starter.dll's GetCFGBool); nullopt
// when the file does not hold the key.
std::optional<bool> ReadSwitch(const std::string& configPath, const char* key);

// Keys the plugin writes at every run whatever the configuration: the thirty alarm keys of
// every start and the run state of every stop.
bool WrittenAtEveryRun(const std::string& key);

// ---- The host log ---------------------------------------------------------------------------

std::vector<std::string> LogLines(const std::string& logPath);
// The configuration writes of the log into that section, in order, as (key, value).
std::vector<std::pair<std::string, std::string>> LoggedWrites(const std::string& logPath,
                                                              const std::string& section);
// The names of the log's picture loads, in order, between the n-th call of InitGlobalModule
// (0 first) and its return.
std::vector<std::string> LoggedPictureLoads(const std::string& logPath, int start = 0);

// ---- The default skin on screen -------------------------------------------------------------

// A picture of the default skin, loaded by the host as the plugin loads it.
struct SkinPicture {
    tw::HostPicture picture{};
    std::string name;
    explicit SkinPicture(const std::string& file); // a file of the default skin
    ~SkinPicture();
    SkinPicture(const SkinPicture&) = delete;
    SkinPicture& operator=(const SkinPicture&) = delete;
    bool Loaded() const { return picture.bitmap != nullptr && picture.bits != nullptr; }
    // The premultiplied pixel at (x, y) from the top, 0 outside.
    std::uint32_t At(int x, int y) const;
};

// Premultiplied `top` over premultiplied `bottom`.
std::uint32_t Over(std::uint32_t top, std::uint32_t bottom);

// A premultiplied pixel on an opaque background, with a constant alpha on top as
// UpdateLayeredWindow applies it.
COLORREF OnBackground(std::uint32_t pixel, COLORREF background, int constantAlpha = 255);

// Waits until the screen pixel at (x, y) of the window stays the same for a moment, and
// returns it.
COLORREF SettledPixel(HWND window, int x, int y);

} // namespace harness
