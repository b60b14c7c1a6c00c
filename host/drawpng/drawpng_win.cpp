// drawpng.dll: premultiplying 32-bit pixels and blending a premultiplied
// block onto a device context.
#include "drawpng.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/dib_info.h"

namespace {

constexpr int kMaxSide = 16384;

// Rounded, as WIC's premultiplying converter does, so a picture blended from
// PreAlpha and one loaded premultiplied are the same pixels.
std::uint32_t Premultiply(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 255) {
        return pixel;
    }
    std::uint32_t out = pixel & 0xFF000000u;
    for (int c = 0; c < 3; ++c) {
        const std::uint32_t value = (pixel >> (8 * c)) & 0xFF;
        out |= ((value * alpha + 127) / 255) << (8 * c);
    }
    return out;
}

// The block (sourceX, 0, width, height) of the source pixels copied into a
// bitmap of its own, for when the source bitmap is selected elsewhere.
HBITMAP CopyBlock(const void* sourceBits, int sourceX, int sourceWidth, int sourceHeight, int width,
                  int height) {
    void* bits = nullptr;
    HBITMAP block = host::CreateDib32(width, height, &bits);
    if (block == nullptr) {
        return nullptr;
    }
    const auto* from = static_cast<const std::uint32_t*>(sourceBits);
    auto* to = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {              // y counts from the top
        const int sourceRow = sourceHeight - 1 - y; // bottom-up, as every caller's
        const int targetRow = height - 1 - y;
        std::memcpy(to + size_t(targetRow) * size_t(width),
                    from + size_t(sourceRow) * size_t(sourceWidth) + size_t(sourceX),
                    size_t(width) * 4);
    }
    return block;
}

} // namespace

DRAWPNG_API void __stdcall PreAlpha(int width, int height, void* bits) {
    if (bits == nullptr || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return;
    }
    auto* pixels = static_cast<std::uint32_t*>(bits);
    const size_t count = size_t(width) * size_t(height);
    for (size_t i = 0; i < count; ++i) {
        pixels[i] = Premultiply(pixels[i]);
    }
}

// Blended straight from the source bitmap when it can be selected here; a
// caller that still holds it in its own context gets it blended from a copy
// of its bits. The block is cut to the source's bounds.
DRAWPNG_API void __stdcall AlphaBlt(HDC target, int x, int y, int width, int height, HBITMAP source,
                                    int sourceX, int sourceWidth, int sourceHeight,
                                    const void* sourceBits) {
    if (target == nullptr || sourceX < 0 || sourceWidth <= 0 || sourceHeight <= 0 ||
        sourceWidth > kMaxSide || sourceHeight > kMaxSide) {
        return;
    }
    width = std::min(width, sourceWidth - sourceX);
    height = std::min(height, sourceHeight);
    if (width <= 0 || height <= 0) {
        return;
    }
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    HDC memory = CreateCompatibleDC(target);
    if (memory == nullptr) {
        return;
    }
    HGDIOBJ old = source != nullptr ? SelectObject(memory, source) : nullptr;
    if (old != nullptr) {
        AlphaBlend(target, x, y, width, height, memory, sourceX, 0, width, height, blend);
        SelectObject(memory, old);
    } else if (sourceBits != nullptr) {
        GdiFlush();
        HBITMAP block = CopyBlock(sourceBits, sourceX, sourceWidth, sourceHeight, width, height);
        if (block != nullptr) {
            old = SelectObject(memory, block);
            AlphaBlend(target, x, y, width, height, memory, 0, 0, width, height, blend);
            SelectObject(memory, old);
            DeleteObject(block);
        }
    }
    DeleteDC(memory);
}
