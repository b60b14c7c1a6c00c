// scripts/tool face end to end: tw-face.exe run as its own process on the
// default skin of this build, its PNG read back through WIC.
#include <windows.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "config/load_checks.h"
#include "harness.h"
#include "tool_run.h"

namespace {

using tooltest::BuildFolder;
using tooltest::Quoted;
using tooltest::ToolRun;
using tooltest::Unslashed;

std::string SkinFolder() {
    return BuildFolder() + "skins\\Default\\";
}

ToolRun RunFace(const harness::TempDir& dir, const std::vector<std::string>& args) {
    return tooltest::RunTool("tw-face.exe", dir, args);
}

// Straight-alpha BGRA pixels, top row first.
struct Png {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    int Alpha(int x, int y) const { return int(At(x, y) >> 24); }
};

std::wstring Wide(const std::string& text) {
    std::wstring wide(text.size() + 1, L'\0');
    int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), int(wide.size()));
    wide.resize(n > 0 ? n - 1 : 0);
    return wide;
}

Png ReadPng(const std::string& path) {
    Png png;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        Microsoft::WRL::ComPtr<IWICImagingFactory> factory;
        Microsoft::WRL::ComPtr<IWICBitmapDecoder> decoder;
        Microsoft::WRL::ComPtr<IWICBitmapFrameDecode> frame;
        Microsoft::WRL::ComPtr<IWICBitmapSource> converted;
        HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_PPV_ARGS(&factory));
        if (SUCCEEDED(hr))
            hr = factory->CreateDecoderFromFilename(Wide(path).c_str(), nullptr, GENERIC_READ,
                                                    WICDecodeMetadataCacheOnDemand, &decoder);
        if (SUCCEEDED(hr))
            hr = decoder->GetFrame(0, &frame);
        if (SUCCEEDED(hr))
            hr = WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.Get(), &converted);
        UINT width = 0, height = 0;
        if (SUCCEEDED(hr))
            hr = converted->GetSize(&width, &height);
        if (SUCCEEDED(hr)) {
            std::vector<std::uint32_t> pixels(std::size_t(width) * height);
            hr = converted->CopyPixels(nullptr, width * 4, UINT(pixels.size() * 4),
                                       reinterpret_cast<BYTE*>(pixels.data()));
            if (SUCCEEDED(hr))
                png = {int(width), int(height), std::move(pixels)};
        }
    } // released before COM goes
    CoUninitialize();
    return png;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string Utf8(const char* cp1251) {
    std::wstring wide(std::strlen(cp1251) + 1, L'\0');
    int n = MultiByteToWideChar(1251, 0, cp1251, -1, wide.data(), int(wide.size()));
    std::string out(std::size_t(n) * 3 + 1, '\0');
    int m = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, out.data(), int(out.size()), nullptr,
                                nullptr);
    out.resize(m > 0 ? m - 1 : 0);
    return out;
}

// The default skin's configuration with some keys replaced, and the shell's
// own section in front when one is given.
std::string SkinConfig(std::initializer_list<std::string> keys, const std::string& shell = "") {
    std::string base = harness::ReadFileBytes(SkinFolder() + "default-skin.cfg").value_or("");
    std::istringstream lines(base);
    std::string out = shell.empty() ? "" : "[Torvane]\n" + shell + "\n";
    for (std::string line; std::getline(lines, line);) {
        bool replaced = false;
        for (const std::string& key : keys)
            replaced = replaced || line.rfind(key.substr(0, key.find('=') + 1), 0) == 0;
        if (!replaced)
            out += line + "\n";
    }
    for (const std::string& key : keys)
        out += key + "\n";
    return out;
}

struct Rect {
    int left, top, right, bottom;
    bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Whether two renderings differ inside the rectangle, and agree outside it.
void ExpectChangeOnlyIn(const Png& a, const Png& b, Rect where, const char* what) {
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    int inside = 0, outside = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (a.At(x, y) != b.At(x, y))
                ++(where.Holds(x, y) ? inside : outside);
        }
    }
    EXPECT_GT(inside, 20) << what;
    EXPECT_EQ(outside, 0) << what;
}

// The default face: the glyph row from (10, 22), 38 high; the separator at
// x 63, 8 wide; the decorative dots at (64, 60), 61 x 7.
constexpr Rect kGlyphRow = {10, 22, 190, 60};
constexpr Rect kSeparator = {63, 22, 71, 60};
constexpr Rect kDecorative = {64, 60, 125, 67};

class FaceTool : public ::testing::Test {
protected:
    harness::TempDir dir;

    // Renders the default skin in place; its picture names start at the build folder.
    Png Render(const std::string& config, const std::string& moment,
               std::initializer_list<std::string> options = {}) {
        const std::string cfg = dir.File("face.cfg"), png = dir.File("face.png");
        DeleteFileA(png.c_str());
        EXPECT_TRUE(harness::WriteTextFile(cfg, config));
        std::vector<std::string> args = {"--folder", Unslashed(BuildFolder())};
        args.insert(args.end(), options);
        args.insert(args.end(), {cfg, moment, png});
        last = RunFace(dir, args);
        EXPECT_EQ(last.exitCode, 0u) << last.err;
        return ReadPng(png);
    }

    ToolRun last;
};

TEST_F(FaceTool, DefaultSkinAtTwoMomentsOfOneDay) {
    const Png main = ReadPng(SkinFolder() + "main.png");
    ASSERT_GT(main.width, 0);
    const Png afternoon = Render(SkinConfig({}), "2026-12-18 15:05:07");
    EXPECT_TRUE(Contains(last.out, "a layered window")) << last.out;
    EXPECT_TRUE(Contains(last.out, "glyphs \"15:05.07h\"")) << last.out;
    const Png morning = Render(SkinConfig({}), "2026-12-18 09:41:59");
    EXPECT_TRUE(Contains(last.out, "glyphs \"09:41.59h\"")) << last.out;

    // The main picture is the canvas of the layered clock: the face has its size.
    EXPECT_EQ(afternoon.width, main.width);
    EXPECT_EQ(afternoon.height, main.height);
    // Same day, same phases: only the digits differ.
    ExpectChangeOnlyIn(afternoon, morning, kGlyphRow, "the digits");
    // Clear outside the panel, soft at its rim, nearly opaque in the middle
    // (the panel is 90 % opaque, the band over it darker).
    EXPECT_EQ(afternoon.Alpha(0, 0), 0);
    int soft = 0;
    for (int y = 0; y < afternoon.height; ++y)
        soft += afternoon.Alpha(2, y) > 0 && afternoon.Alpha(2, y) < 255;
    EXPECT_GT(soft, 10);
    EXPECT_GT(afternoon.Alpha(95, 40), 200);
}

TEST_F(FaceTool, BlinkPhaseAndDecorativeFrame) {
    const std::string config = SkinConfig({});
    const Png lit = Render(config, "2026-12-18 15:05:07");
    const Png dark = Render(config, "2026-12-18 15:05:07", {"--blink", "off"});
    ExpectChangeOnlyIn(lit, dark, kSeparator, "the separator");
    const Png third = Render(config, "2026-12-18 15:05:07", {"--frame", "3"});
    ExpectChangeOnlyIn(lit, third, kDecorative, "the decorative dots");
    // With "Blinking" off the separator never goes dark.
    const Png steady =
        Render(SkinConfig({"Blinking=0"}), "2026-12-18 15:05:07", {"--blink", "off"});
    ASSERT_EQ(steady.pixels.size(), lit.pixels.size());
    EXPECT_TRUE(steady.pixels == lit.pixels);
}

// Each output path of the clock, as its PNG shows it.
TEST_F(FaceTool, EveryOutputPath) {
    struct Case {
        const char* name;
        std::string config;
        const char* path;
        int width, height;
        int minAlpha;                 // over the whole picture
        int maxAlphaFrom, maxAlphaTo; // the highest alpha lies in this range
    };
    const Case cases[] = {
        // Layered, "Transparency" 50: a constant alpha of 255 - 255 * 51 / 100.
        {"layered", SkinConfig({"Transparency=50"}), "a layered window", 190, 76, 0, 100, 125},
        // On the desktop: shaped by the main picture, no constant alpha.
        {"region", SkinConfig({"Clock Z-Order=0"}), "shaped by the main picture", 190, 76, 0, 230,
         255},
        // A colour background with a border of 2 is an opaque rectangle, 4 larger.
        {"plain", SkinConfig({"Background Type=0", "Border Width=2", "Clock Z-Order=0"}),
         "a rectangular window", 194, 80, 255, 255, 255},
        // Docked in a taskbar 90 high: the bar's height, opaque.
        {"taskbar", SkinConfig({"Clock Z-Order=3"}, "Taskbar Thickness=90"), "taskbar", 190, 90,
         255, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Png png = Render(c.config, "2026-12-18 15:05:07");
        EXPECT_TRUE(Contains(last.out, c.path)) << last.out;
        EXPECT_EQ(png.width, c.width);
        EXPECT_EQ(png.height, c.height);
        int low = 255, high = 0;
        for (std::uint32_t p : png.pixels) {
            low = std::min(low, int(p >> 24));
            high = std::max(high, int(p >> 24));
        }
        EXPECT_EQ(low, c.minAlpha);
        EXPECT_GE(high, c.maxAlphaFrom);
        EXPECT_LE(high, c.maxAlphaTo);
    }
}

TEST_F(FaceTool, TheClocksMessageAndTheConfigurationLeftAlone) {
    // 76 pixels are too tall for the default taskbar of 30: the clock says
    // so, stores the move, and stands on the desktop.
    const std::string config = SkinConfig({"Clock Z-Order=3"});
    const Png png = Render(config, "2026-12-18 15:05:07");
    EXPECT_EQ(png.height, 76);
    EXPECT_TRUE(Contains(last.out, "a layered window")) << last.out;
    std::string message = Utf8(tw::kThemeTooLargeMessage);
    std::replace(message.begin(), message.end(), '\n', ' ');
    message.erase(std::remove(message.begin(), message.end(), '\r'), message.end());
    EXPECT_TRUE(Contains(last.err, "the clock would show the message \"" + message + "\""))
        << last.err;
    std::string expected;
    for (char ch : config)
        expected += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    EXPECT_EQ(harness::ReadFileBytes(dir.File("face.cfg")).value_or(""), expected);
}

// Without --folder, relative names are taken beside the configuration file,
// as if the shell program stood there.
TEST_F(FaceTool, PicturesBesideTheConfiguration) {
    const std::string skins = dir.File("Skins");
    CreateDirectoryA(skins.c_str(), nullptr);
    CreateDirectoryA((skins + "\\Default").c_str(), nullptr);
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((SkinFolder() + "*.*").c_str(), &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            CopyFileA((SkinFolder() + found.cFileName).c_str(),
                      (skins + "\\Default\\" + found.cFileName).c_str(), FALSE);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    ASSERT_TRUE(harness::WriteTextFile(dir.File("Torvane.cfg"), SkinConfig({})));

    const ToolRun run =
        RunFace(dir, {dir.File("Torvane.cfg"), "2026-12-18 15:05:07", dir.File("a.png")});
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(run.err, "");
    const Png beside = ReadPng(dir.File("a.png"));
    const Png inBuild = Render(SkinConfig({}), "2026-12-18 15:05:07");
    EXPECT_EQ(beside.width, 190);
    EXPECT_TRUE(beside.pixels == inBuild.pixels);
}

TEST_F(FaceTool, ErrorsInPlainWords) {
    const std::string good = dir.File("good.cfg");
    const std::string noSection = dir.File("other.cfg");
    const std::string png = dir.File("out.png");
    ASSERT_TRUE(harness::WriteTextFile(good, SkinConfig({})));
    ASSERT_TRUE(harness::WriteTextFile(noSection, "[Torvane]\nTheme=Default\n"));
    const std::string build = Unslashed(BuildFolder());
    const std::string moment = "2026-12-18 15:05:07";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        DWORD exitCode;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"no such configuration",
         {dir.File("none.cfg"), moment, png},
         1,
         {"there is no configuration file " + dir.File("none.cfg")}},
        {"no clock section", {noSection, moment, png}, 1, {"has no section [Tickwell]"}},
        // The default skin's names start at the build folder, not beside the copy.
        {"no pictures",
         {good, moment, png},
         1,
         {"picture \"Skins\\Default\\main.png\" was not found (looked for " + dir.Path() +
              "\\Skins\\Default\\main.png)",
          "the skin has no picture to draw the time with: \"Main Skin\" "
          "(\"Skins\\Default\\main.png\") could not be loaded"}},
        {"not a date",
         {"--folder", build, good, "2026-02-30 10:00:00", png},
         2,
         {"\"2026-02-30 10:00:00\" is not a moment of the form YYYY-MM-DD HH:MM:SS"}},
        {"not a time",
         {"--folder", build, good, "2026-12-18 24:00:00", png},
         2,
         {"is not a moment"}},
        {"missing folder",
         {"--folder", build, good, moment, dir.File("no\\out.png")},
         1,
         {"cannot write " + dir.File("no\\out.png") + ": its folder does not exist"}},
        {"output is a folder",
         {"--folder", build, good, moment, dir.Path()},
         1,
         {"cannot write " + dir.Path() + ": it is a folder"}},
        {"no such picture folder",
         {"--folder", dir.File("none"), good, moment, png},
         1,
         {"there is no folder " + dir.File("none")}},
        {"too few arguments", {good, moment}, 2, {"usage: scripts/tool face"}},
        {"unknown option", {"--size", "2", good, moment, png}, 2, {"usage: scripts/tool face"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileA(png.c_str());
        const ToolRun run = RunFace(dir, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        for (const std::string& text : c.said)
            EXPECT_TRUE(Contains(run.err, text)) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(GetFileAttributesA(png.c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

} // namespace
