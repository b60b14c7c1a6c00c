// Reading the screen back.
#include "harness.h"

#include "common/dib_info.h"

#include <cstdio>
#include <cstdlib>

namespace harness {

// Copies part of the screen into memory, so that tests can compare colours, wait for a pixel to
// change or save what they saw. ReadScreen blits the area into a 32-bit bitmap and unpacks it to
// COLORREFs. ScreenPixel is the same path for a 1x1 area, and WaitForPixel repeats it while
// pumping. ReadScreen returns no pixels for an empty area or a failed copy, which ScreenPixel
// passes on as CLR_INVALID.
ScreenPixels ReadScreen(const RECT& area) {
    ScreenPixels out;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return out;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = host::CreateDib32(width, height, &bits, host::DibRows::TopDown);
    if (memory && bitmap && bits) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        // Source coordinates are the screen's own, and CAPTUREBLT takes in layered windows, which
        // a plain SRCCOPY may leave out.
        if (BitBlt(memory, 0, 0, width, height, screen, area.left, area.top,
                   SRCCOPY | CAPTUREBLT)) {
            // GDI may still hold the blit in its batch; flush it before reading the bits directly.
            GdiFlush();
            out.width = width;
            out.height = height;
            out.pixels.resize(size_t(width) * size_t(height));
            const auto* bgra = static_cast<const BYTE*>(bits);
            // The bitmap stores blue, green, red and an unused byte, while RGB takes red first.
            for (size_t i = 0; i < out.pixels.size(); ++i)
                out.pixels[i] = RGB(bgra[4 * i + 2], bgra[4 * i + 1], bgra[4 * i]);
        }
        // A bitmap still selected into a DC can't be deleted, so put the old one back first.
        SelectObject(memory, old);
    }
    if (bitmap)
        DeleteObject(bitmap);
    if (memory)
        DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return out;
}

COLORREF ScreenPixel(int x, int y) {
    const ScreenPixels one = ReadScreen(RECT{x, y, x + 1, y + 1});
    return one.pixels.empty() ? CLR_INVALID : one.pixels[0];
}

std::string ColorText(COLORREF color) {
    if (color == CLR_INVALID)
        return "(none)";
    // Holds '#', six hex digits and the closing zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(color), GetGValue(color),
                  GetBValue(color));
    return text;
}

namespace {

bool Near(COLORREF a, COLORREF b, int tolerance) {
    // An unreadable pixel matches only CLR_INVALID, whatever the tolerance; its channels would
    // otherwise compare as white.
    if (a == CLR_INVALID || b == CLR_INVALID)
        return a == b;
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

} // namespace

::testing::AssertionResult ColorNear(COLORREF actual, COLORREF expected, int tolerance) {
    if (Near(actual, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "colour " << ColorText(actual) << ", expected " << ColorText(expected)
           << " (tolerance " << tolerance << ")";
}

bool WaitForPixel(int x, int y, COLORREF expected, int tolerance, DWORD timeoutMs) {
    return PumpUntil([&] { return Near(ScreenPixel(x, y), expected, tolerance); }, timeoutMs);
}

bool SaveBmp(const ScreenPixels& pixels, const std::string& path) {
    if (pixels.width <= 0 || pixels.height <= 0)
        return false;
    // BMP rows are padded to four bytes: 5 pixels are 15 bytes, (15 + 3) & ~3 = 16.
    const size_t stride = (size_t(pixels.width) * 3 + 3) & ~size_t(3);
    std::string data(stride * size_t(pixels.height), '\0');
    for (int y = 0; y < pixels.height; ++y) {
        // BMP rows go bottom up.
        char* row = data.data() + stride * size_t(pixels.height - 1 - y);
        for (int x = 0; x < pixels.width; ++x) {
            const COLORREF c = pixels.At(x, y);
            row[3 * x] = char(GetBValue(c));
            row[3 * x + 1] = char(GetGValue(c));
            row[3 * x + 2] = char(GetRValue(c));
        }
    }
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = DWORD(file.bfOffBits + data.size());
    info.biSize = sizeof info;
    info.biWidth = pixels.width;
    info.biHeight = pixels.height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = DWORD(data.size());
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    bytes += data;
    return WriteFileBytes(path, bytes);
}

} // namespace harness
