/*
 * Runs the plugin in a shell set up in a temporary folder and works out which colours its window
 * should show. Constructing a FaceRun writes the configuration and creates the shell; Load must
 * succeed before Clock can find a window. The expected colours start from SkinPicture's pixels and
 * go through Over and OnBackground, while SettledPixel reads the real screen.
 */
#include "face_shell.h"

#include <algorithm>
#include <cstring>

#include "st_api.h"

namespace facetest {

namespace {

// The added newline lets WithOverrides append whole lines even if the file ends without one.
std::string DefaultSkinSection() {
    auto text = harness::ReadFileBytes(shell::ProgramFolder() + "Skins\\Default\\default-skin.cfg");
    return text ? *text + "\n" : std::string("[Tickwell]\n");
}

struct Search {
    std::vector<HWND> found;
};

// Returning TRUE keeps the enumeration going, so matches from several searches gather in order.
BOOL CALLBACK Collect(HWND window, LPARAM data) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::strcmp(name, "Tickwell") == 0)
        reinterpret_cast<Search*>(data)->found.push_back(window);
    return TRUE;
}

// A key given again replaces the skin's own line: the store reads a key's
// first line only.
std::string WithOverrides(std::string config, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        // The key keeps its '=', so "XPos=" cannot match a longer name. Every line must contain
        // one.
        const std::string key = line.substr(0, line.find('=') + 1);
        // The leading newline ties the match to a line's start: "OffsetX=" is not found inside
        // "TextOffsetX=".
        std::size_t at = config.find("\n" + key);
        if (at == std::string::npos) {
            config += line + "\n";
        } else {
            std::size_t end = config.find('\n', at + 1);
            config.replace(at + 1, end == std::string::npos ? std::string::npos : end - at - 1,
                           line);
        }
    }
    return config;
}

} // namespace

FaceRun::FaceRun(const std::vector<std::string>& lines, bool defaultSkin, int taskbarThickness) {
    std::string base = defaultSkin ? DefaultSkinSection() : std::string("[Tickwell]\n");
    std::string config = WithOverrides(base, lines);
    harness::WriteTextFile(dir.File("Torvane.cfg"), config);
    CreateDirectoryA(dir.File("Plugins").c_str(), nullptr);
    shell::ShellOptions options;
    options.configPath = dir.File("Torvane.cfg");
    options.pluginsDir = dir.File("Plugins");
    options.wallpaperColour = kWallpaper;
    options.taskbarThickness = taskbarThickness;
    shell = shell::CreateShell(options);
}

// The plugin goes before its shell; the temporary folder, a member, goes after both.
FaceRun::~FaceRun() {
    if (loaded)
        shell::UnloadPlugin(shell);
    if (shell != nullptr)
        shell::DestroyShell(shell);
}

bool FaceRun::Load() {
    loaded = shell != nullptr && shell::LoadPlugin(shell, shell::ProgramFolder() + "Tickwell.dll");
    return loaded;
}

// A top-level search misses a clock that is a child of the desktop or taskbar, so those are
// searched too.
HWND FaceRun::Clock() const {
    Search search;
    EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(&search));
    if (shell != nullptr) {
        EnumChildWindows(shell::DesktopWindow(shell), Collect, reinterpret_cast<LPARAM>(&search));
        EnumChildWindows(shell::TaskbarWindow(shell), Collect, reinterpret_cast<LPARAM>(&search));
    }
    return search.found.empty() ? nullptr : search.found[0];
}

// Without a clock the call fails and the rectangle stays all zeros.
RECT FaceRun::ClockRect() const {
    RECT r = {};
    GetWindowRect(Clock(), &r);
    return r;
}

SkinPicture::SkinPicture(const std::string& file) : name("Skins\\Default\\" + file) {
    // Points into the member string, which must therefore live as long as the picture.
    picture.fileName = name.data();
    picture.mode = tw::kLoadPicture;
    LoadImageEx(&picture);
}

SkinPicture::~SkinPicture() {
    if (picture.bitmap != nullptr)
        FreePicture(&picture);
}

std::uint32_t SkinPicture::At(int x, int y) const {
    if (!Loaded() || x < 0 || y < 0 || x >= picture.width || y >= picture.height)
        return 0;
    const auto* bits = static_cast<const std::uint32_t*>(picture.bits);
    // Rows are stored bottom up: with height 100, y = 0 is row 99.
    return bits[static_cast<std::size_t>(picture.height - 1 - y) * picture.width + x];
}

std::uint32_t Over(std::uint32_t top, std::uint32_t bottom) {
    const std::uint32_t keep = 255 - (top >> 24);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        std::uint32_t t = (top >> shift) & 0xFF, b = (bottom >> shift) & 0xFF;
        // Adding 127 rounds to nearest: 0x80404040 over white gives 0xFFBFBFBF. The cap keeps a
        // sum from spilling into the next channel.
        out |= std::min<std::uint32_t>(255, t + (b * keep + 127) / 255) << shift;
    }
    return out;
}

// Divisions round down: 0xFFFFC000 at alpha 252 over (48, 96, 32) gives (252, 190, 0).
COLORREF OnBackground(std::uint32_t pixel, COLORREF background, int constantAlpha) {
    const int alpha = static_cast<int>(pixel >> 24) * constantAlpha / 255;
    auto channel = [&](int shift, int back) {
        int value = static_cast<int>((pixel >> shift) & 0xFF) * constantAlpha / 255;
        return std::min(255, value + back * (255 - alpha) / 255);
    };
    return RGB(channel(16, GetRValue(background)), channel(8, GetGValue(background)),
               channel(0, GetBValue(background)));
}

COLORREF SettledPixel(HWND clock, int x, int y) {
    RECT r = {};
    GetWindowRect(clock, &r);
    // No first reading matches this, so two equal readings in a row are needed. After 40 the last
    // one is returned, settled or not.
    COLORREF last = CLR_INVALID;
    for (int i = 0; i < 40; ++i) {
        harness::PumpFor(50);
        COLORREF now = harness::ScreenPixel(r.left + x, r.top + y);
        if (now == last)
            return now;
        last = now;
    }
    return last;
}

} // namespace facetest
