// The text rasteriser on Windows: GDI with the font handle the host made.
#pragma once

#include <windows.h>

#include "render/canvas_port.h"
#include "render/gdi_counted_win.h"
#include "render/gdi_ledger.h"

namespace tw {

// What a rasteriser may keep from frame to frame: its context and the
// largest bitmap it drew into. Freed with FreeTextScratch.
struct TextScratch {
    HDC dc = nullptr;
    MemorySurface surface;
};
void FreeTextScratch(GdiLedger& ledger, TextScratch& scratch);

class GdiTextRasterizer final : public TextRasterizer {
public:
    explicit GdiTextRasterizer(GdiLedger& ledger) : ledger_(ledger) {}
    // Draws through a kept context and bitmap instead of making them per call.
    GdiTextRasterizer(GdiLedger& ledger, TextScratch& scratch)
        : ledger_(ledger), scratch_(&scratch) {}
    ~GdiTextRasterizer() override;
    GdiTextRasterizer(const GdiTextRasterizer&) = delete;
    GdiTextRasterizer& operator=(const GdiTextRasterizer&) = delete;

    TextSize Measure(const std::string& text, const HostFont& font, unsigned flags) override;
    void Render(const std::string& text, const HostFont& font, unsigned flags, Pixel* pixels,
                int width, int height) override;

private:
    HDC Context(); // one memory context for every call, made on first use

    void RenderKept(const std::string& text, HFONT font, unsigned flags, Pixel* pixels, int width,
                    int height);

    GdiLedger& ledger_;
    TextScratch* scratch_ = nullptr;
    HDC dc_ = nullptr;
};

} // namespace tw
