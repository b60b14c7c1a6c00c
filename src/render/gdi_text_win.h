// The text rasteriser on Windows: GDI with the font handle the host made.
#pragma once

#include "render/canvas_port.h"

namespace tw {

class GdiTextRasterizer : public TextRasterizer {
public:
    TextSize Measure(const std::string& text, const HostFont& font, unsigned flags) override;
    void Render(const std::string& text, const HostFont& font, unsigned flags, Pixel* pixels,
                int width, int height) override;
};

} // namespace tw
