// The clock face as the screen shows it: the default skin layered with
// per-pixel alpha over the wallpaper, shaped by a region on the desktop, a
// plain colour face with its border, and the face docked in the taskbar.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "plugin_shell.h"

namespace facetest {
namespace {

using namespace harness;

// Places on the default face where only the main and the glass pictures
// draw: below the display band, beside the decorative dots.
const POINT kPanelPoints[] = {{30, 70}, {140, 70}, {4, 40}, {185, 40}, {30, 2}};

struct Expected {
    POINT at;
    std::uint32_t canvas; // glass over main, premultiplied
};

// The first panel points whose canvas is translucent, and one fully
// transparent point of the main picture (outside the rounded panel).
std::vector<Expected> TranslucentPoints(const SkinPicture& main, const SkinPicture& glass) {
    std::vector<Expected> points;
    for (POINT p : kPanelPoints) {
        std::uint32_t canvas = Over(glass.At(p.x, p.y), main.At(p.x, p.y));
        if ((canvas >> 24) > 0)
            points.push_back({p, canvas});
    }
    return points;
}

std::optional<POINT> TransparentPoint(const SkinPicture& main) {
    for (int y = 0; y < main.picture.height; ++y) {
        for (int x = 0; x < main.picture.width; ++x) {
            if ((main.At(x, y) >> 24) == 0)
                return POINT{x, y};
        }
    }
    return std::nullopt;
}

TEST(LayeredFace, BlendsTheTranslucentSkinOverTheWallpaper) {
    SkinPicture main("main.png"), glass("glass.png");
    ASSERT_TRUE(main.Loaded());
    ASSERT_TRUE(glass.Loaded());
    // "Transparency" 0 and 90: the frames' constant alpha is 253 and 23.
    const struct { int transparency, alpha, other; } cases[] = {{0, 253, 23}, {90, 23, 253}};
    for (const auto& c : cases) {
        PluginRun run(
            DefaultSkinConfig({"Clock Z-Order=1", "XPos=40", "YPos=60", "Show Build-in Calendar=0",
                               "Transparency=" + std::to_string(c.transparency)}));
        ASSERT_TRUE(run.Start());
        HWND clock = run.Clock();
        ASSERT_NE(clock, nullptr);
        EXPECT_NE(GetWindowLongA(clock, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
        RECT r = run.ClockRect();
        EXPECT_EQ(r.right - r.left, main.picture.width);
        EXPECT_EQ(r.bottom - r.top, main.picture.height);

        auto points = TranslucentPoints(main, glass);
        ASSERT_FALSE(points.empty());
        for (const Expected& e : points) {
            COLORREF seen = SettledPixel(clock, e.at.x, e.at.y);
            EXPECT_TRUE(harness::ColorNear(seen, OnBackground(e.canvas, kWallpaper, c.alpha), 3))
                << "at " << e.at.x << "," << e.at.y << " transparency " << c.transparency;
            if ((e.canvas >> 24) > 128) {
                EXPECT_FALSE(
                    harness::ColorNear(seen, OnBackground(e.canvas, kWallpaper, c.other), 3));
            }
        }
        auto clear = TransparentPoint(main);
        ASSERT_TRUE(clear.has_value());
        EXPECT_TRUE(harness::ColorNear(SettledPixel(clock, clear->x, clear->y), kWallpaper, 2));
    }
}

TEST(RegionFace, OnTheDesktopTheShapeComesFromTheAlpha) {
    SkinPicture main("main.png"), glass("glass.png");
    ASSERT_TRUE(main.Loaded());
    PluginRun run(
        DefaultSkinConfig({"Clock Z-Order=0", "XPos=300", "YPos=80", "Show Build-in Calendar=0"}));
    ASSERT_TRUE(run.Start());
    HWND clock = run.Clock();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(GetWindowLongA(clock, GWL_EXSTYLE) & WS_EX_LAYERED, 0);

    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(clock, region), ERROR);
    int inside = 0, outside = 0;
    for (int y = 0; y < main.picture.height; y += 3) {
        for (int x = 0; x < main.picture.width; x += 3) {
            const bool shape = (main.At(x, y) >> 24) >= 3;
            EXPECT_EQ(PtInRegion(region, x, y) != FALSE, shape) << x << "," << y;
            (shape ? inside : outside) += 1;
        }
    }
    DeleteObject(region);
    EXPECT_GT(inside, 0);
    EXPECT_GT(outside, 0);

    // Inside, the face is painted over a copy of the desktop behind it;
    // outside the shape the desktop itself shows.
    for (const Expected& e : TranslucentPoints(main, glass)) {
        if ((main.At(e.at.x, e.at.y) >> 24) < 3)
            continue;
        EXPECT_TRUE(harness::ColorNear(SettledPixel(clock, e.at.x, e.at.y),
                                       OnBackground(e.canvas, kWallpaper), 3))
            << e.at.x << "," << e.at.y;
    }
    auto clear = TransparentPoint(main);
    ASSERT_TRUE(clear.has_value());
    EXPECT_TRUE(harness::ColorNear(SettledPixel(clock, clear->x, clear->y), kWallpaper, 0));
}

TEST(PlainFace, ColourBackgroundWithABorderBand) {
    // Held as read: 0x203040 is red 40, green 30, blue 20 as a COLORREF.
    PluginRun run(
        DefaultSkinConfig({"Clock Z-Order=1", "XPos=40", "YPos=300", "Show Build-in Calendar=0",
                           "Main Skin=", "Glass Skin=", "Background Type=0", "Border Width=3",
                           "Background Color=203040", "Border Color=00C0FF", "Transparency=0"}));
    ASSERT_TRUE(run.Start());
    HWND clock = run.Clock();
    ASSERT_NE(clock, nullptr);
    RECT r = run.ClockRect();
    const int w = r.right - r.left, h = r.bottom - r.top;
    // The default skin's glyph row is 180 wide; the border adds 3 on each side.
    EXPECT_EQ(w, 186);
    // Without its own alpha the face gets a constant alpha of 252.
    // As pixels: red FF, green C0, blue 00; and red 40, green 30, blue 20.
    const COLORREF border = OnBackground(0xFFFFC000, kWallpaper, 252);
    const COLORREF background = OnBackground(0xFF403020, kWallpaper, 252);
    for (POINT p : {POINT{0, 0}, POINT{2, h / 2}, POINT{w - 1, h - 1}, POINT{w / 2, h - 2}})
        EXPECT_TRUE(harness::ColorNear(SettledPixel(clock, p.x, p.y), border, 3))
            << p.x << "," << p.y;
    EXPECT_TRUE(harness::ColorNear(SettledPixel(clock, 5, 4), background, 3));
}

TEST(PlainFace, ColourBackgroundOverAnAlphaSkinIsStillShown) {
    // The skin's main picture has its own alpha, so the popup is styled
    // layered; drawn as a colour face it must still get an alpha to show.
    PluginRun run(DefaultSkinConfig(
        {"Clock Z-Order=1", "XPos=40", "YPos=300", "Show Build-in Calendar=0", "Background Type=0",
         "Border Width=3", "Background Color=203040", "Border Color=00C0FF", "Transparency=0"}));
    ASSERT_TRUE(run.Start());
    HWND clock = run.Clock();
    ASSERT_NE(clock, nullptr);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(clock, nullptr, &alpha, &flags));
    EXPECT_EQ(flags & LWA_ALPHA, DWORD(LWA_ALPHA));
    EXPECT_EQ(alpha, 252);
    const COLORREF border = OnBackground(0xFFFFC000, kWallpaper, 252);
    EXPECT_TRUE(harness::ColorNear(SettledPixel(clock, 0, 0), border, 3));
}

TEST(TaskbarFace, CentredAcrossTheBarWithItsMargins) {
    const std::string skins = "Skins\\Default\\";
    PluginRun run(
        TickwellSection(
            {"Clock Z-Order=3", "Use Smart Skins Search*=0",
             "Number 0 Skin=" + skins + "Tickwell0.png", "Dots Skin*=" + skins + "TickwellD.png",
             "No Dots Skin*=" + skins + "TickwellN.png",
             "Left Side Skin*=" + skins + "TickwellL.png",
             "Right Side Skin*=" + skins + "TickwellR.png", "Kerning Skin=" + skins + "kerning.png",
             "Taskbar Skin=" + skins + "taskbar.bmp", "Kerning=1", "OffsetX=10", "OffsetY=0",
             "TaskOffset=8", "Show Seconds=0", "AM/PM Position=2", "Play Chimes=0", "Say Time=0",
             "Show Build-in Calendar=0"}),
        {.taskbarThickness = 50});
    ASSERT_TRUE(run.Start());
    HWND clock = run.Clock();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(GetParent(clock), shell::TaskbarWindow(run.Shell()));
    RECT r = run.ClockRect();
    // 10 + 6 + 4 x 22 + 6 + 8 + 6, and the margins of 8 on both sides.
    EXPECT_EQ(r.right - r.left, 124 + 16);
    ASSERT_EQ(r.bottom - r.top, 50);

    // The band is 38 high: rows 6 to 43 of the left side piece differ from
    // the bare taskbar skin in the margin, the rows above and below do not.
    // Any column of the left side and the first digit, against the margin: the rows that
    // differ, once the face is on the screen.
    auto differingRows = [&] {
        const harness::ScreenPixels seen = harness::ReadScreen(r);
        const int margin = 2;
        std::vector<bool> rows(50);
        for (int y = 0; y < 50; ++y) {
            bool differs = false;
            for (int x = 8 + 10; x < 8 + 10 + 6 + 1 + 22; ++x) {
                COLORREF a = seen.At(x, y), b = seen.At(margin, y);
                int distance = std::abs(GetRValue(a) - GetRValue(b)) +
                               std::abs(GetGValue(a) - GetGValue(b)) +
                               std::abs(GetBValue(a) - GetBValue(b));
                differs = differs || distance > 12;
            }
            rows[y] = differs;
        }
        return rows;
    };
    std::vector<bool> band(50);
    for (int y = 0; y < 50; ++y)
        band[y] = y >= 6 && y < 44;
    harness::PumpUntil([&] { return differingRows() == band; }, 5000);
    const std::vector<bool> rows = differingRows();
    for (int y = 0; y < 50; ++y)
        EXPECT_EQ(rows[y], band[y]) << "row " << y;
}

} // namespace
} // namespace facetest
