// From the composed device-independent bitmap to the pixels of a PNG: the
// premultiplied, bottom-up rows of the canvas become straight-alpha rows
// from the top, with what the window adds on the screen (its constant
// alpha, its shape, or a rectangle that shows every pixel opaque).
#pragma once

#include <cstdint>
#include <vector>

#include "render/canvas_port.h"

namespace tools {

struct FaceImage {
    int width = 0;
    int height = 0;
    std::vector<tw::Pixel> pixels; // blue, green, red, alpha from the lowest byte; top row first
};

struct WindowLook {
    std::uint8_t constantAlpha = 255; // the window's own alpha over every pixel
    // A window that is not layered shows its colours as they are: alpha
    // means nothing there unless a shape or the backdrop says otherwise.
    bool opaque = false;
    // Top row first, width x height; empty: no shape. Outside it nothing shows.
    std::vector<bool> inside;
};

// The top-left width x height of a bottom-up premultiplied canvas of
// canvasWidth x canvasHeight pixels; whatever lies beyond it is clear.
FaceImage ImageOfCanvas(const tw::Pixel* canvas, int canvasWidth, int canvasHeight, int width,
                        int height, const WindowLook& look);

} // namespace tools
