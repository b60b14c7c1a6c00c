// The desktop's picture: the wallpaper over its colour, composed once into
// a screen-sized bitmap that the desktop window and every backdrop behind a
// plugin window copy from.
#include "common/dib_info.h"
#include "shell_internal.h"

#include <cstring>

#include "st_api.h"

namespace shell {

namespace {

// Loads the wallpaper, composes it over the colour into one screen-sized 32-bit bitmap, and
// releases both. LoadWallpaper must run before ComposeBackdrop, which takes the colour from
// s.backdrop and has DrawWallpaper put the picture on top; with no picture loaded the colour
// stands alone. The results are shared through s.backdrop, so the release functions also clear the
// pointers there.
void DrawWallpaper(Shell& s, HDC target) {
    const tw::HostPicture& picture = s.wallpaper;
    if (picture.bitmap == nullptr || picture.width <= 0 || picture.height <= 0) {
        return;
    }
    int x = 0, y = 0, width = s.screenWidth, height = s.screenHeight;
    // Centred, the picture keeps its size and may start off the screen: 1600x1200 on 1024x768
    // gives x = -288 and y = -216, so its middle is shown and the edges are cut off.
    if (!s.options.wallpaperStretch) {
        width = picture.width;
        height = picture.height;
        x = (s.screenWidth - width) / 2;
        y = (s.screenHeight - height) / 2;
    }
    HDC source = CreateCompatibleDC(target);
    HGDIOBJ old = SelectObject(source, static_cast<HBITMAP>(picture.bitmap));
    if (picture.kind == tw::kPictureAlpha) {
        // Premultiplied pixels: blended over the colour.
        const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(target, x, y, width, height, source, 0, 0, picture.width, picture.height, blend);
    } else {
        SetStretchBltMode(target, HALFTONE);
        // HALFTONE needs the brush origin set again after the mode, or the brush pattern may be
        // misaligned.
        SetBrushOrgEx(target, 0, 0, nullptr);
        StretchBlt(target, x, y, width, height, source, 0, 0, picture.width, picture.height,
                   SRCCOPY);
    }
    // A bitmap should not stay selected in a DC that goes away, and the wallpaper's bitmap is
    // still needed afterwards.
    SelectObject(source, old);
    DeleteDC(source);
}

} // namespace

void LoadWallpaper(Shell& s) {
    s.backdrop.colour = s.options.wallpaperColour;
    s.backdrop.stretch = s.options.wallpaperStretch ? 1 : 0;
    s.backdrop.wallpaper = nullptr;
    if (s.options.wallpaper.empty()) {
        hostlog::Line("shell wallpaper none colour=#%02X%02X%02X", GetRValue(s.backdrop.colour),
                      GetGValue(s.backdrop.colour), GetBValue(s.backdrop.colour));
        return;
    }
    // The record keeps a bare pointer to the file name, so the name lives in the Shell and must
    // not change while the record is in use.
    s.wallpaperPath = s.options.wallpaper;
    std::memset(&s.wallpaper, 0, sizeof s.wallpaper);
    s.wallpaper.fileName = s.wallpaperPath.data();
    s.wallpaper.mode = tw::kLoadPicture;
    // Success needs both the answer and a bitmap. Otherwise backdrop.wallpaper stays null, and the
    // shell goes on with the colour.
    const bool loaded = LoadImageEx(&s.wallpaper) != FALSE && s.wallpaper.bitmap != nullptr;
    if (loaded) {
        s.backdrop.wallpaper = &s.wallpaper;
    }
    hostlog::Line("shell wallpaper %s %s colour=#%02X%02X%02X -> %s",
                  hostlog::Quote(s.wallpaperPath.c_str()).c_str(),
                  s.options.wallpaperStretch ? "stretched" : "centred",
                  GetRValue(s.backdrop.colour), GetGValue(s.backdrop.colour),
                  GetBValue(s.backdrop.colour), loaded ? "loaded" : "not loaded, the colour alone");
}

bool ComposeBackdrop(Shell& s) {
    void* bits = nullptr;
    HBITMAP image = host::CreateDib32(s.screenWidth, s.screenHeight, &bits);
    if (image == nullptr) {
        hostlog::Line("shell backdrop could not be made (%dx%d)", s.screenWidth, s.screenHeight);
        return false;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, image);
    HBRUSH brush = CreateSolidBrush(s.backdrop.colour);
    const RECT all = {0, 0, s.screenWidth, s.screenHeight};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    DrawWallpaper(s, dc);
    // GDI may hold drawing back in a batch; it has to be finished before the pixels are touched
    // directly below.
    GdiFlush();
    SelectObject(dc, old);
    DeleteDC(dc);
    // GDI leaves the fourth byte as it was; the backdrop is opaque.
    auto* pixel = static_cast<std::uint32_t*>(bits);
    const size_t count = static_cast<size_t>(s.screenWidth) * static_cast<size_t>(s.screenHeight);
    for (size_t i = 0; i < count; ++i) {
        // The colour #2E4A6B, for example, is stored as 0x002E4A6B and becomes 0xFF2E4A6B.
        pixel[i] |= 0xFF000000u;
    }
    s.backdrop.image = image;
    s.backdrop.imageBits = bits;
    s.backdrop.imageWidth = s.screenWidth;
    s.backdrop.imageHeight = s.screenHeight;
    return true;
}

// The pixel memory goes with the bitmap, so imageBits is cleared along with it. A second call
// finds null and deletes nothing.
void ReleaseBackdrop(Shell& s) {
    if (s.backdrop.image != nullptr) {
        DeleteObject(s.backdrop.image);
    }
    s.backdrop.image = nullptr;
    s.backdrop.imageBits = nullptr;
    s.backdrop.imageWidth = s.backdrop.imageHeight = 0;
}

// The wallpaper goes as the plugin releases its pictures: the colour bitmap
// first (unless it is a stretch copy), then FreePicture.
void ReleaseWallpaper(Shell& s) {
    if (s.wallpaper.bitmap != nullptr && s.wallpaper.stretchCopy == 0) {
        DeleteObject(static_cast<HBITMAP>(s.wallpaper.bitmap));
    }
    // A path is set only when a load was tried, so FreePicture also follows a load that failed,
    // but not a shell without a wallpaper.
    if (!s.wallpaperPath.empty()) {
        FreePicture(&s.wallpaper);
    }
    std::memset(&s.wallpaper, 0, sizeof s.wallpaper);
    s.backdrop.wallpaper = nullptr;
}

} // namespace shell
