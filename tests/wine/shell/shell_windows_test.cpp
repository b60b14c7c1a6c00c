// The shell's windows and the records it hands to plugins.
#include <windows.h>

#include <commctrl.h>

#include <cstring>

#include "host_types.h"
#include "shell_test_support.h"

namespace {

using shelltest::OptionsIn;
using shelltest::SameRect;
using shelltest::ShellScope;
using shelltest::WindowRect;

int ScreenWidth() {
    return GetSystemMetrics(SM_CXSCREEN);
}
int ScreenHeight() {
    return GetSystemMetrics(SM_CYSCREEN);
}

// Shared edges count as inside, so a rectangle is inside itself.
bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST(ShellWindows, TaskbarSitsAtItsEdgeWithItsThickness) {
    const int w = ScreenWidth(), h = ScreenHeight();
    struct Case {
        int edge, thickness;
        RECT expected;
    };
    // Edges run 0 left, 1 top, 2 right, 3 bottom. On a screen 1024 wide, edge 2 with thickness 40
    // gives a bar from x = 984 to 1024 over the full height. The 8 is the smallest thickness the
    // shell keeps; 400 is taken unchanged.
    const Case cases[] = {
        {0, 30, {0, 0, 30, h}},     {1, 24, {0, 0, w, 24}},   {2, 40, {w - 40, 0, w, h}},
        {3, 30, {0, h - 30, w, h}}, {3, 8, {0, h - 8, w, h}}, {1, 400, {0, 0, w, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("edge " + std::to_string(c.edge) + ", thickness " +
                     std::to_string(c.thickness));
        // Declared before the shell so that it is destroyed after it: the shell keeps its log in
        // this directory. Both end with each case, which the next case needs, as a second shell
        // cannot be created while one lives.
        harness::TempDir dir;
        auto options = OptionsIn(dir);
        options.taskbarEdge = c.edge;
        options.taskbarThickness = c.thickness;
        ShellScope shell(options);
        ASSERT_NE(shell.get(), nullptr);
        const HWND taskbar = shell::TaskbarWindow(shell);
        EXPECT_TRUE(IsWindowVisible(taskbar));
        EXPECT_TRUE(SameRect(WindowRect(taskbar), c.expected));
        EXPECT_NE(GetWindowLongA(taskbar, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

        const tw::HostSettingsRecord* settings = shell::GetHostSettings(shell);
        // The record keeps the thickness as two factors, and only their product is checked here,
        // so code that reads one factor alone may get a wrong size.
        EXPECT_EQ(settings->taskbarThicknessA * settings->taskbarThicknessB, c.thickness);
        EXPECT_EQ(settings->taskbarEdge, c.edge);

        // The dock area and the tray area share the bar without overlapping;
        // the tray is at the right (bottom) end.
        const RECT dock = shell::DockArea(shell);
        const RECT tray = shell::TrayArea(shell);
        EXPECT_TRUE(Inside(dock, c.expected));
        EXPECT_TRUE(Inside(tray, c.expected));
        RECT overlap;
        EXPECT_FALSE(IntersectRect(&overlap, &dock, &tray));
        // On the left and right edges the bar runs downwards, so the tray is at the bottom end and
        // the areas are compared by y. On the other two it is at the right end and they are
        // compared by x. The strict comparison asks for a gap of at least one pixel.
        if (c.edge == 0 || c.edge == 2) {
            EXPECT_EQ(tray.bottom, h);
            EXPECT_LT(dock.bottom, tray.top);
        } else {
            EXPECT_EQ(tray.right, w);
            EXPECT_LT(dock.right, tray.left);
        }
    }
}

TEST(ShellWindows, DesktopCoversTheScreenUnderEveryWindow) {
    harness::TempDir dir;
    ShellScope shell(OptionsIn(dir));
    ASSERT_NE(shell.get(), nullptr);
    const HWND desktop = shell::DesktopWindow(shell);
    EXPECT_TRUE(IsWindowVisible(desktop));
    EXPECT_TRUE(SameRect(WindowRect(desktop), {0, 0, ScreenWidth(), ScreenHeight()}));

    // Even when something tries to raise it, no visible window is below it.
    HWND other = CreateWindowExA(WS_EX_TOOLWINDOW, "Static", "", WS_POPUP | WS_VISIBLE, 10, 10, 50,
                                 50, nullptr, nullptr, nullptr, nullptr);
    // The flags leave size, position and activation alone, so the zeros are ignored and only the
    // stacking order is asked to change.
    SetWindowPos(desktop, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Moving the desktop back down may take some messages, so this waits up to 3 seconds. Its
    // result is not used: the loop below repeats the walk and reports each window that is still
    // under the desktop.
    harness::PumpUntil(
        [&] {
            for (HWND below = GetWindow(desktop, GW_HWNDNEXT); below != nullptr;
                 below = GetWindow(below, GW_HWNDNEXT))
                if (IsWindowVisible(below))
                    return false;
            return true;
        },
        3000);
    for (HWND below = GetWindow(desktop, GW_HWNDNEXT); below != nullptr;
         below = GetWindow(below, GW_HWNDNEXT)) {
        EXPECT_FALSE(IsWindowVisible(below)) << "a visible window below the desktop";
    }
    // GW_HWNDPREV walks towards the top. Finding the test's own window there shows that the walk
    // met a real visible window above the desktop, not just an empty list below it.
    bool otherAbove = false;
    for (HWND above = GetWindow(desktop, GW_HWNDPREV); above != nullptr;
         above = GetWindow(above, GW_HWNDPREV)) {
        otherAbove = otherAbove || above == other;
    }
    EXPECT_TRUE(otherAbove);
    DestroyWindow(other);
}

TEST(ShellWindows, DesktopAndTaskbarReachTheScreen) {
    harness::TempDir dir;
    auto options = OptionsIn(dir);
    options.wallpaperColour = RGB(0x12, 0x9A, 0x5C);
    // With the bar along the top edge, the middle of the screen is left to the wallpaper colour.
    options.taskbarEdge = 1;
    ShellScope shell(options);
    ASSERT_NE(shell.get(), nullptr);
    EXPECT_TRUE(harness::WaitForPixel(ScreenWidth() / 2, ScreenHeight() / 2,
                                      options.wallpaperColour, 0, 5000))
        << harness::ColorText(harness::ScreenPixel(ScreenWidth() / 2, ScreenHeight() / 2));
    // The middle of the taskbar's dock area: the bar's own colour.
    const RECT dock = shell::DockArea(shell);
    EXPECT_TRUE(harness::WaitForPixel((dock.left + dock.right) / 2, (dock.top + dock.bottom) / 2,
                                      RGB(0x1F, 0x23, 0x2A), 0, 5000));
    // The backdrop that plugins copy from holds the same colour, opaque.
    const auto* backdrop =
        reinterpret_cast<const host::Backdrop*>(shell::GetHostInfo(shell)->backdropPicture);
    ASSERT_NE(backdrop->imageBits, nullptr);
    EXPECT_EQ(backdrop->imageWidth, ScreenWidth());
    EXPECT_EQ(backdrop->imageHeight, ScreenHeight());
    // COLORREF keeps red in the low byte, so this colour is 0x005C9A12 there, while the backdrop's
    // pixels have blue lowest and alpha on top: 0xFF129A5C. Since the picture is one colour, the
    // first pixel is the same whichever row is stored first.
    EXPECT_EQ(static_cast<const DWORD*>(backdrop->imageBits)[0], 0xFF129A5Cu);
}

// A picture of one colour, written as a BMP file.
std::string SolidPicture(const harness::TempDir& dir, const char* name, int width, int height,
                         COLORREF colour) {
    harness::ScreenPixels pixels;
    pixels.width = width;
    pixels.height = height;
    // The casts come before the multiplication, so the product is computed as size_t and not as
    // int.
    pixels.pixels.assign(size_t(width) * size_t(height), colour);
    const std::string path = dir.File(name);
    // An empty path means the file could not be written; the caller asserts on it, because an
    // empty wallpaper option would test something else.
    return harness::SaveBmp(pixels, path) ? path : std::string();
}

TEST(ShellWindows, TheWallpaperIsStretchedOrCentred) {
    const int w = ScreenWidth(), h = ScreenHeight();
    const COLORREF colour = RGB(0x30, 0x30, 0x30);
    const COLORREF picture = RGB(0xC0, 0x80, 0x10);
    struct Case {
        bool stretch;
        POINT inside, outside; // on the picture, and beside it (-1: nowhere)
    };
    // The picture is 100 by 40. Centred, it reaches 50 pixels to each side of the middle, so the
    // point 60 to the left is 10 pixels beyond its edge and must show the plain colour.
    const Case cases[] = {
        {true, {w / 2, h / 2}, {-1, -1}},
        {false, {w / 2, h / 2}, {w / 2 - 60, h / 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stretch ? "stretched" : "centred");
        harness::TempDir dir;
        auto options = OptionsIn(dir);
        options.wallpaper = SolidPicture(dir, "sky.bmp", 100, 40, picture);
        ASSERT_FALSE(options.wallpaper.empty());
        options.wallpaperColour = colour;
        options.wallpaperStretch = c.stretch;
        ShellScope shell(options);
        ASSERT_NE(shell.get(), nullptr);
        EXPECT_TRUE(harness::WaitForPixel(c.inside.x, c.inside.y, picture, 0, 5000))
            << harness::ColorText(harness::ScreenPixel(c.inside.x, c.inside.y));
        if (c.outside.x >= 0) {
            // No wait is needed here, as the picture has already been seen on the screen.
            // ColorNear allows a small difference in the colour.
            EXPECT_TRUE(harness::ColorNear(harness::ScreenPixel(c.outside.x, c.outside.y), colour));
        } else {
            // Near the corner, the picture can only be seen if it was stretched; a centred one
            // would not reach this far.
            EXPECT_TRUE(harness::ColorNear(harness::ScreenPixel(5, 5), picture));
        }
        EXPECT_EQ(shelltest::LogFind(options.logPath, "-> loaded").size(), 1u);
    }
}

TEST(ShellWindows, AWallpaperThatDoesNotLoadLeavesTheColour) {
    harness::TempDir dir;
    auto options = OptionsIn(dir);
    // Nothing writes this file. The load failure must not stop the shell from being created; it
    // only leaves a line in the log.
    options.wallpaper = dir.File("missing.png");
    options.wallpaperColour = RGB(0x44, 0x22, 0x66);
    ShellScope shell(options);
    ASSERT_NE(shell.get(), nullptr);
    EXPECT_TRUE(harness::WaitForPixel(ScreenWidth() / 2, ScreenHeight() / 2,
                                      options.wallpaperColour, 0, 5000));
    EXPECT_EQ(shelltest::LogFind(options.logPath, "not loaded, the colour alone").size(), 1u);
}

TEST(ShellWindows, HostInfoHoldsEveryField) {
    harness::TempDir dir;
    auto options = OptionsIn(dir);
    options.taskbarThickness = 34;
    options.taskbarEdge = 2;
    options.watchedText = "Тема";
    ShellScope shell(options);
    ASSERT_NE(shell.get(), nullptr);
    const tw::HostInfo* info = shell::GetHostInfo(shell);

    EXPECT_EQ(info->hostWindow, shell::HostWindow(shell));
    EXPECT_EQ(info->desktopWindow, shell::DesktopWindow(shell));
    EXPECT_EQ(info->taskbarWindow, shell::TaskbarWindow(shell));
    EXPECT_EQ(info->tipWindow, shell::TipWindow(shell));
    char className[64] = {};
    GetClassNameA(static_cast<HWND>(info->tipWindow), className, sizeof className);
    EXPECT_STREQ(className, TOOLTIPS_CLASSA);
    EXPECT_FALSE(IsWindowVisible(static_cast<HWND>(info->hostWindow)));
    EXPECT_EQ(info->hostModule, GetModuleHandleA(nullptr));

    ASSERT_NE(info->osVersion, nullptr);
    EXPECT_GE(info->osVersion->major, 5u);

    const auto* source = reinterpret_cast<const host::ConfigSource*>(info->configSource);
    ASSERT_NE(source, nullptr);
    // Compared without regard to case, as Windows file names are.
    EXPECT_EQ(lstrcmpiA(source->path, dir.File("Torvane.cfg").c_str()), 0) << source->path;

    const auto* settings = static_cast<const tw::HostSettingsRecord*>(info->hostSettings);
    // The pointers must be equal, not just the contents: plugins read the shell's own record, and
    // the last check of this test depends on that.
    ASSERT_EQ(settings, shell::GetHostSettings(shell));
    EXPECT_STREQ(settings->watchedText, "Тема");
    EXPECT_STREQ(settings->defaultFont.face, "Tahoma");
    EXPECT_EQ(settings->defaultFont.size, 8);
    EXPECT_EQ(settings->taskbarThicknessA * settings->taskbarThicknessB, 34);
    EXPECT_EQ(settings->taskbarEdge, 2);

    ASSERT_NE(info->taskbarTipGuard, nullptr);
    EXPECT_EQ(*info->taskbarTipGuard, 0);
    const auto* backdrop = reinterpret_cast<const host::Backdrop*>(info->backdropPicture);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->colour, options.wallpaperColour);
    EXPECT_EQ(info->backdropFlagA, 1u); // so the backdrop is drawn with mode 4 exactly
    EXPECT_EQ(info->backdropFlagB, 0u);
    // GetObjectType returns 0 for a handle that is not a GDI object, so this also shows that the
    // context is alive.
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(info->stretchContext)), DWORD{OBJ_MEMDC});
    EXPECT_NE(info->trayAdd, nullptr);
    EXPECT_NE(info->trayDelete, nullptr);
    EXPECT_EQ(info->pluginEntry, nullptr); // each plugin gets its own copy with its record

    // A theme change reaches the record that plugins watch.
    shell::SetWatchedText(shell, "Ночь");
    // Read through the pointer taken before the change, so the text must be replaced inside the
    // same record and not in a new one.
    EXPECT_STREQ(settings->watchedText, "Ночь");
}

TEST(ShellWindows, SettingsOutsideTheirRangesArePutRight) {
    harness::TempDir dir;
    auto options = OptionsIn(dir);
    options.taskbarEdge = 7;
    options.taskbarThickness = 2;
    ShellScope shell(options);
    ASSERT_NE(shell.get(), nullptr);
    // The two bad settings end at the bottom edge and at the smallest thickness, 8. The shell
    // still starts, and each correction is logged once.
    EXPECT_EQ(shell::GetHostSettings(shell)->taskbarEdge, 3);
    EXPECT_EQ(shell::GetHostSettings(shell)->taskbarThicknessA, 8);
    EXPECT_EQ(shelltest::LogFind(options.logPath, "edge 7 is not 0 to 3").size(), 1u);
    EXPECT_EQ(shelltest::LogFind(options.logPath, "thickness 2 is outside").size(), 1u);
}

TEST(ShellWindows, OneShellAtATime) {
    harness::TempDir dir;
    ShellScope first(OptionsIn(dir));
    ASSERT_NE(first.get(), nullptr);
    // The result is not put in a ShellScope because null is expected, and so there is nothing to
    // destroy. OptionsIn is called twice for one directory, which it allows.
    EXPECT_EQ(shell::CreateShell(OptionsIn(dir)), nullptr);
}

TEST(ShellWindows, ShellsComeAndGoInOneProcess) {
    harness::TempDir dir;
    for (int round = 0; round < 3; ++round) {
        // Each round destroys its shell at the closing brace, so the next round can succeed only
        // if the one before released what keeps a second shell out.
        ShellScope shell(OptionsIn(dir));
        ASSERT_NE(shell.get(), nullptr) << "round " << round;
        EXPECT_TRUE(IsWindow(shell::TaskbarWindow(shell)));
    }
    // FindWindow searches the top-level windows of every process, so a shell running elsewhere on
    // the same desktop would make this fail.
    EXPECT_EQ(FindWindowA("TorvaneTaskbar", nullptr), nullptr);
}

} // namespace
