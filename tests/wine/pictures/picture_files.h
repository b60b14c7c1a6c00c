#pragma once
// Test pictures made on the spot (BMP bytes by hand, PNG through the tools' PNG
// writer, JPEG and palette PNG through WIC's encoders), 32-bit canvases to draw
// on, and reading pixels back.
// Pixels are 0xAARRGGBB values as a 32-bit DIB holds them, rows top first.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TorvaneSDK.h"

namespace pictest {

constexpr std::uint32_t Argb(int a, int r, int g, int b) {
    return std::uint32_t(a) << 24 | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 |
           std::uint32_t(b);
}

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Image() = default;
    Image(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
    std::uint32_t& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    std::uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// A 24-bit bottom-up BMP file of the image's colours (alpha dropped).
std::string Bmp24Bytes(const Image& image);

enum class Container { Png, Jpeg };
// Encodes straight (not premultiplied) pixels: PNG keeps alpha when
// withAlpha, JPEG never has it.
bool WritePicture(const std::string& path, const Image& image, Container container, bool withAlpha);
// A PNG with a palette of up to 256 colours (alpha in the palette: tRNS);
// indexes are per pixel, rows top first.
bool WritePalettePng(const std::string& path, int width, int height,
                     const std::vector<std::uint32_t>& palette,
                     const std::vector<std::uint8_t>& indexes);

// Any bitmap's pixels as they are, rows top first (a DIB section read in
// place, alpha included).
Image ReadBitmap(HBITMAP bitmap);

// A 32-bit bottom-up DIB selected into a memory DC, as the plugin draws on.
class Canvas {
public:
    Canvas(int width, int height, std::uint32_t fill);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return dc_; }
    HBITMAP Bitmap() const { return bitmap_; }
    std::uint32_t At(int x, int y) const;
    Image Read() const;

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

// A picture loaded as the plugin loads one: the record zeroed, the name
// and the mode set.
tw::HostPicture Load(const std::string& path, int mode = tw::kLoadPicture);

// The plugin's ReleasePicture: its own DeleteObject of the colour bitmap
// unless the picture is a stretch copy, then FreePicture.
void Release(tw::HostPicture& picture);

bool IsLiveObject(HANDLE handle); // a GDI object that still exists

std::string Hex(std::uint32_t value);

} // namespace pictest
