// The output path each start takes, as the window shows it: layered frames (the per-pixel
// alpha skin on a popup), a region (that skin on the desktop, a masked face anywhere outside
// the taskbar), or a plain rectangle (a colour face, the taskbar).
#include <gtest/gtest.h>

#include "plugin_shell.h"

namespace facetest {
namespace {

using namespace harness;

enum class Seen { Layered, Region, Plain };

const char* Name(Seen s) {
    switch (s) {
        case Seen::Layered: return "layered frames";
        case Seen::Region: return "a region";
        case Seen::Plain: return "a plain rectangle";
    }
    return "?";
}

// Frames sent with UpdateLayeredWindow leave no layered attributes to read back, unlike a
// window given a constant alpha; a shaped window has a region.
Seen WhatTheWindowShows(HWND clock) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetWindowRgn(clock, region);
    DeleteObject(region);
    if (kind != ERROR)
        return Seen::Region;
    BYTE alpha = 0;
    DWORD flags = 0;
    const bool layeredStyle = (GetWindowLongA(clock, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    if (layeredStyle && !GetLayeredWindowAttributes(clock, nullptr, &alpha, &flags))
        return Seen::Layered;
    return Seen::Plain;
}

TEST(OutputPath, EachStartTakesThePathItsPlaceAndSkinGive) {
    TempDir pictures;
    const std::string masked = pictures.File("face.bmp");
    ASSERT_TRUE(WritePicture(masked, 120, 24, RGB(40, 90, 160)));
    const struct {
        const char* what;
        bool alphaSkin;
        std::vector<std::string> lines;
        Seen seen;
    } cases[] = {
        {"alpha skin on a popup", true, {"Clock Z-Order=1"}, Seen::Layered},
        {"alpha skin on top", true, {"Clock Z-Order=2"}, Seen::Layered},
        {"alpha skin on the desktop", true, {"Clock Z-Order=0"}, Seen::Region},
        {"alpha skin as a colour face",
         true,
         {"Clock Z-Order=1", "Background Type=0"},
         Seen::Plain},
        {"alpha skin with no background",
         true,
         {"Clock Z-Order=1", "Background Type=2"},
         Seen::Plain},
        {"masked face on a popup", false, {"Clock Z-Order=1"}, Seen::Region},
        {"masked face on the desktop", false, {"Clock Z-Order=0"}, Seen::Region},
        {"masked face in the taskbar", false, {"Clock Z-Order=3"}, Seen::Plain},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = c.lines;
        lines.push_back(kNoCalendar);
        lines.push_back("XPos=60");
        lines.push_back("YPos=80");
        std::string config;
        if (c.alphaSkin) {
            config = DefaultSkinConfig(lines);
        } else {
            std::vector<std::string> face = PictureFaceLines(masked);
            face.insert(face.end(), lines.begin(), lines.end());
            config = TickwellSection(face);
        }
        PluginRun run(config);
        ASSERT_TRUE(run.Start()) << c.what;
        HWND clock = run.Clock();
        ASSERT_NE(clock, nullptr) << c.what;
        // Once the first frame is out; a busy machine may take a while.
        PumpUntil([&] { return WhatTheWindowShows(clock) == c.seen; }, 5000);
        EXPECT_STREQ(Name(WhatTheWindowShows(clock)), Name(c.seen)) << c.what;
    }
}

} // namespace
} // namespace facetest
