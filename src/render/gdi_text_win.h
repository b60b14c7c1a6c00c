// The text rasteriser on Windows: GDI with the font handle the host made.
#pragma once

#include <windows.h>

#include "render/canvas_port.h"
#include "render/gdi_ledger.h"

namespace tw {

class GdiTextRasterizer final : public TextRasterizer {
public:
    explicit GdiTextRasterizer(GdiLedger& ledger) : ledger_(ledger) {}
    ~GdiTextRasterizer() override;
    GdiTextRasterizer(const GdiTextRasterizer&) = delete;
    GdiTextRasterizer& operator=(const GdiTextRasterizer&) = delete;

    TextSize Measure(const std::string& text, const HostFont& font, unsigned flags) override;
    void Render(const std::string& text, const HostFont& font, unsigned flags, Pixel* pixels,
                int width, int height) override;

private:
    HDC Context(); // one memory context for every call, made on first use

    GdiLedger& ledger_;
    HDC dc_ = nullptr;
};

} // namespace tw
