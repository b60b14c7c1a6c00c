// Where the face and the calendar are drawn. On Windows a memory device
// context with the host's drawing operations; natively a display list, so a
// test can say exactly which picture is drawn where.
#pragma once

#include <cstdint>
#include <string>

#include "TorvaneSDK.h"

namespace tw {

// 32-bit pixels as a DIB holds them: blue, green, red, alpha from the lowest
// byte; rows bottom-up.
using Pixel = std::uint32_t;

struct TextSize {
    int width = 0;
    int height = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    // A whole loaded picture with its transparency.
    virtual void DrawPicture(const HostPicture& picture, int x, int y) = 0;
    // Columns cell*cellWidth .. +cellWidth-1 of a picture, full height.
    virtual void DrawPictureCell(const HostPicture& picture, int x, int y, int cell,
                                 int cellWidth) = 0;
    // The picture stretched to width x height.
    virtual void DrawStretched(const HostPicture& picture, int x, int y, int width, int height) = 0;
    // A rectangle outlined with a 1-pixel pen and filled (colours are COLORREFs).
    virtual void Rectangle(const HostRect& rect, std::uint32_t fill, std::uint32_t outline) = 0;
    virtual void FillRect(const HostRect& rect, std::uint32_t colour) = 0;
    // Blends width x height straight-alpha pixels (bottom-up) at (x, y).
    virtual void DrawAlphaPixels(const Pixel* pixels, int width, int height, int x, int y) = 0;
};

// Renders text for the alpha text drawing; GDI on Windows.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    virtual TextSize Measure(const std::string& text, const HostFont& font, unsigned flags) = 0;
    // White text on a cleared width x height buffer (bottom-up), at (0, 0).
    virtual void Render(const std::string& text, const HostFont& font, unsigned flags,
                        Pixel* pixels, int width, int height) = 0;
};

} // namespace tw
