#include "face/face_pixels.h"

#include <algorithm>

#include "render/pixel_blend.h"

namespace tools {

namespace {

// A premultiplied pixel with `alpha` taking the place of its own.
tw::Pixel Straight(tw::Pixel p, std::uint32_t alpha, std::uint8_t constantAlpha) {
    if (alpha == 0)
        return 0;
    std::uint32_t out = tw::DivideBy255(alpha * constantAlpha) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        std::uint32_t c = (p >> shift) & 0xFF;
        c = std::min<std::uint32_t>(255, (c * 255 + alpha / 2) / alpha);
        out |= c << shift;
    }
    return out;
}

} // namespace

FaceImage ImageOfCanvas(const tw::Pixel* canvas, int canvasWidth, int canvasHeight, int width,
                        int height, const WindowLook& look) {
    FaceImage image;
    if (width <= 0 || height <= 0)
        return image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    const bool shaped = look.inside.size() == image.pixels.size();
    for (int y = 0; y < height && y < canvasHeight; ++y) {
        const tw::Pixel* row =
            canvas + static_cast<std::size_t>(canvasHeight - 1 - y) * canvasWidth;
        for (int x = 0; x < width && x < canvasWidth; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            if (shaped && !look.inside[at])
                continue;
            // An opaque window shows the colour bytes over nothing: they are
            // the final colours, whatever alpha the drawing left.
            const tw::Pixel p = look.opaque ? (row[x] | 0xFF000000u) : row[x];
            image.pixels[at] = Straight(p, p >> 24, look.constantAlpha);
        }
    }
    return image;
}

} // namespace tools
