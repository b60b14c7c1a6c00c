// A picture written as a PNG file through WIC's encoder: the one PNG writer of the tools, the
// stand-in shell's screenshot and the test pictures.
#pragma once

#include <string>

namespace tools {

enum class PngPixels {
    Bgr24,  // blue, green, red; no alpha
    Bgra32, // blue, green, red, straight alpha
};

// Rows top first, `stride` bytes apart; the caller keeps them while the call runs.
struct PngImage {
    int width = 0;
    int height = 0;
    int stride = 0;
    PngPixels pixels = PngPixels::Bgra32;
    const void* rows = nullptr;
};

// Writes the image to `path` (ANSI code page) through a file beside it that replaces the old
// one at the end, so a failed write leaves nothing half done. On failure `error` says why in
// plain words. Balances its own COM on the calling thread.
bool WritePng(const std::string& path, const PngImage& image, std::string& error);

} // namespace tools
