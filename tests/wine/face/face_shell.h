// The real Tickwell.dll in the stand-in shell with the default skin, and
// what the screen should show where the face has nothing but its pictures.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "TorvaneSDK.h"
#include "harness.h"
#include "shell.h"

namespace facetest {

// The desktop's colour: no wallpaper picture, so every backdrop pixel is it.
constexpr COLORREF kWallpaper = RGB(0x30, 0x60, 0x20);

struct FaceRun {
    harness::TempDir dir;
    shell::Shell* shell = nullptr;
    bool loaded = false;

    // `lines` go after the default skin's own section ("Key=Value").
    explicit FaceRun(const std::vector<std::string>& lines, bool defaultSkin = true,
                     int taskbarThickness = 30);
    ~FaceRun();
    bool Load();
    HWND Clock() const; // the window of class "Tickwell", or null
    RECT ClockRect() const;
};

// A picture of the default skin, loaded by the host as the plugin loads it.
struct SkinPicture {
    tw::HostPicture picture{};
    std::string name;
    explicit SkinPicture(const std::string& file);
    ~SkinPicture();
    SkinPicture(const SkinPicture&) = delete;
    SkinPicture& operator=(const SkinPicture&) = delete;
    bool Loaded() const { return picture.bitmap != nullptr && picture.bits != nullptr; }
    // The premultiplied pixel at (x, y) from the top, 0 outside.
    std::uint32_t At(int x, int y) const;
};

// Premultiplied `top` over premultiplied `bottom`.
std::uint32_t Over(std::uint32_t top, std::uint32_t bottom);

// A premultiplied pixel on an opaque background, with a constant alpha on
// top as UpdateLayeredWindow applies it.
COLORREF OnBackground(std::uint32_t pixel, COLORREF background, int constantAlpha = 255);

// Waits until the clock's screen pixel at (x, y) of its window stays the
// same for a moment, and returns it.
COLORREF SettledPixel(HWND clock, int x, int y);

} // namespace facetest
