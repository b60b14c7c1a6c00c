// The bundled taskbar skin docked by a timed run of Torvane.exe, as
// `scripts/run --mode 3` runs it, read back from the run's screenshot.
#include <cstdio>

#include "shell_test_support.h"

namespace {

using shelltest::BinFile;
using shelltest::LogFind;

// A 24-bit bottom-up BMP, as the shell writes its screenshots.
struct Bitmap {
    int width = 0, height = 0;
    std::string bytes;
    std::size_t stride = 0, offset = 0;

    bool Read(const std::string& path) {
        bytes = harness::ReadFileBytes(path).value_or("");
        if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0)
            return false;
        auto word = [&](std::size_t at) {
            return static_cast<std::int32_t>(static_cast<unsigned char>(bytes[at]) |
                                             static_cast<unsigned char>(bytes[at + 1]) << 8 |
                                             static_cast<unsigned char>(bytes[at + 2]) << 16 |
                                             static_cast<unsigned char>(bytes[at + 3]) << 24);
        };
        offset = static_cast<std::size_t>(word(10));
        width = word(18);
        height = word(22);
        stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
        return width > 0 && height > 0 && bytes[28] == 24 &&
               bytes.size() >= offset + stride * static_cast<std::size_t>(height);
    }
    COLORREF At(int x, int y) const {
        const std::size_t at = offset + stride * static_cast<std::size_t>(height - 1 - y) +
                               static_cast<std::size_t>(x) * 3;
        auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
        return RGB(byte(2), byte(1), byte(0));
    }
};

bool Bright(COLORREF c) {
    return GetRValue(c) > 170 && GetGValue(c) > 190 && GetBValue(c) > 200;
}

// What one run of the program left: its log's placement of the clock and what the
// screenshot shows in and beside the docked window.
struct Shot {
    bool read = false;
    std::vector<std::string> boxes, placed;
    int width = 0, height = 0;
    int lit = 0;     // bright pixels inside the window: its digits
    int outside = 0; // bright pixels left of it, on the shell's own taskbar
};

Shot ReadShot(const std::string& log, const std::string& shot, int thickness, const char* edge) {
    Shot s;
    s.boxes = LogFind(log, "msgbox show");
    s.placed = LogFind(log, "-> placed at ");
    int x = 0, y = 0;
    if (s.placed.size() != 1 ||
        std::sscanf(s.placed[0].c_str() + s.placed[0].find("-> placed at "),
                    "-> placed at %d,%d size %dx%d", &x, &y, &s.width, &s.height) != 4)
        return s;
    Bitmap screen;
    if (!screen.Read(shot))
        return s;
    s.read = true;
    const int top = std::string(edge) == "top" ? 0 : screen.height - thickness;
    for (int py = 0; py < s.height; ++py) {
        for (int px = 0; px < s.width; ++px)
            s.lit += Bright(screen.At(x + px, top + y + py)) ? 1 : 0;
        for (int px = 1; px <= 20; ++px)
            s.outside += Bright(screen.At(x - px, top + y + py)) ? 1 : 0;
    }
    return s;
}

void ExpectDocked(const Shot& s, int thickness) {
    // Docked, with no taskbar-fit message.
    EXPECT_TRUE(s.boxes.empty());
    ASSERT_EQ(s.placed.size(), 1u);
    ASSERT_TRUE(s.read) << s.placed[0];
    EXPECT_EQ(s.height, thickness);
    EXPECT_GT(s.width, 80);
    // The screenshot shows the lit digits inside the docked window, and
    // its taskbar skin from end to end.
    EXPECT_GT(s.lit, 60) << "digits drawn in the taskbar";
    EXPECT_EQ(s.outside, 0);
}

TEST(TaskbarSkin, DocksInTheTaskbarAtTheThicknessesUsersPick) {
    const auto fragment = harness::ReadFileBytes(BinFile("Skins\\Taskbar\\taskbar-skin.cfg"));
    ASSERT_TRUE(fragment.has_value()) << "the taskbar skin beside the test program";
    struct Case {
        int thickness;
        const char* edge;
    } cases[] = {{30, "bottom"}, {24, "bottom"}, {40, "top"}, {20, "bottom"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.thickness) + " " + c.edge);
        harness::TempDir dir;
        // The clock's keys go right under the section's header: the first copy of a key counts.
        std::string config = *fragment;
        const std::size_t header = config.find("[Tickwell]");
        ASSERT_NE(header, std::string::npos);
        config.insert(config.find('\n', header) + 1, "Clock Z-Order=3\nTray Icon=0\n");
        const std::string shot = dir.File("shot.bmp");
        const std::string log = dir.File("host.log");
        // The plugin from beside the test program; no backslash before a closing quote.
        std::string plugins = shell::ProgramFolder();
        plugins.pop_back();
        // The program runs for a set time and then takes its screenshot: a short run first, a
        // longer one only when a busy machine had not yet painted the docked face.
        for (int seconds : {2, 5, 10}) {
            // Each run from the same file and an empty log.
            ASSERT_TRUE(harness::WriteTextFile(dir.File("Torvane.cfg"), config));
            DeleteFileA(log.c_str());
            const std::string arguments =
                "--config \"" + dir.File("Torvane.cfg") + "\" --plugins \"" + plugins +
                "\" --plugin Tickwell.dll --seconds " + std::to_string(seconds) +
                " --taskbar-thickness " + std::to_string(c.thickness) + " --taskbar-edge " +
                c.edge + " --screenshot \"" + shot + "\" --log \"" + log + "\"";
            ASSERT_EQ(shelltest::RunProgram(BinFile("Torvane.exe"), arguments), 0);
            const Shot seen = ReadShot(log, shot, c.thickness, c.edge);
            if (seen.lit > 60 || seconds == 10) {
                ExpectDocked(seen, c.thickness);
                break;
            }
        }
    }
}

} // namespace
