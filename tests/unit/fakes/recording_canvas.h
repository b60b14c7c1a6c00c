// A canvas that records what is drawn, one readable line per operation, so
// a test states the exact display list of a face or a calendar.
#pragma once

#include <string>
#include <vector>

#include "render/canvas_port.h"

namespace tw::fakes {

// A picture for tests: named (the name is what the display list shows) and sized.
struct TestPicture {
    std::string name;
    HostPicture picture{};
    TestPicture() = default;
    TestPicture(std::string n, int width, int height, int kind = kPictureAlpha);
    TestPicture(const TestPicture& other);
    TestPicture& operator=(const TestPicture& other);
};

class RecordingCanvas : public Canvas {
public:
    void DrawPicture(const HostPicture& picture, int x, int y) override;
    void DrawPictureCell(const HostPicture& picture, int x, int y, int cell,
                         int cellWidth) override;
    void DrawStretched(const HostPicture& picture, int x, int y, int width, int height) override;
    void Rectangle(const HostRect& rect, std::uint32_t fill, std::uint32_t outline) override;
    void FillRect(const HostRect& rect, std::uint32_t colour) override;
    void DrawAlphaPixels(const Pixel* pixels, int width, int height, int x, int y) override;

    std::vector<std::string> lines;
    // The last blended pixels, for tests of the text drawing.
    std::vector<Pixel> lastPixels;
};

// Text of a fixed size per character; renders each character as a filled
// block, so the filter's output is predictable.
class BlockTextRasterizer : public TextRasterizer {
public:
    BlockTextRasterizer(int charWidth, int lineHeight)
        : charWidth_(charWidth), lineHeight_(lineHeight) {}
    TextSize Measure(const std::string& text, const HostFont& font, unsigned flags) override;
    void Render(const std::string& text, const HostFont& font, unsigned flags, Pixel* pixels,
                int width, int height) override;
    std::vector<std::string> measured;

private:
    int charWidth_;
    int lineHeight_;
};

} // namespace tw::fakes
