// The 32-bit bitmaps every host picture is made of: making them from
// pixels, reading them back, blending them onto a device context and
// resizing them.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/dib_info.h"
#include "starter_pictures_win.h"

namespace starter {

// Moves pictures between top-down pixel arrays and bottom-up GDI bitmaps, and scales, cuts and
// draws them. Pixels become a bitmap in CreatePixelBitmap and come back through ReadBitmapRows;
// each flips the row order, so a change to one needs the matching change to the other. Resizing
// works on pixel arrays alone, and ResampleThreePart is built from Crop, Resample and Paste.
// BlendBitmap normally draws the bitmap directly and goes through pixels and a temporary copy when
// GDI will not select it. One size limit guards both conversions and the resizing, and failures
// come back as null, false or an empty picture.
bool SizeAllowed(int width, int height) {
    // The product is taken in 64 bits so that two large sides cannot wrap round and pass the area
    // limit.
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           std::int64_t(width) * height <= kMaxPicturePixels;
}

// The caller owns the returned bitmap. The address put in bits is the bitmap's own memory, bottom
// row first, and is valid only while the bitmap exists.
HBITMAP CreatePixelBitmap(const Pixels& pixels, void** bits) {
    // Cleared before any check, so every failing return leaves the caller a null pointer.
    if (bits != nullptr) {
        *bits = nullptr;
    }
    // The array must match the stated size exactly, since the row copies below trust width and
    // height and would otherwise read past its end.
    if (!SizeAllowed(pixels.width, pixels.height) ||
        pixels.data.size() != size_t(pixels.width) * size_t(pixels.height)) {
        return nullptr;
    }
    void* memory = nullptr;
    HBITMAP bitmap = host::CreateDib32(pixels.width, pixels.height, &memory);
    if (bitmap == nullptr) {
        return nullptr;
    }
    auto* rows = static_cast<std::uint32_t*>(memory);
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint32_t* from = &pixels.data[size_t(y) * size_t(pixels.width)];
        std::copy(from, from + pixels.width,
                  rows + size_t(pixels.height - 1 - y) * size_t(pixels.width));
    }
    if (bits != nullptr) {
        *bits = memory;
    }
    return bitmap;
}

// GetDIBits rather than the section's memory: GetObject does not tell a
// top-down DIB section from a bottom-up one everywhere.
bool ReadBitmapRows(HBITMAP bitmap, int top, int count, Pixels& pixels) {
    // Emptied first and filled only after a complete read, so a false return never leaves partial
    // rows behind.
    pixels = {};
    DIBSECTION section = {};
    const int described = bitmap != nullptr ? GetObjectA(bitmap, sizeof section, &section) : 0;
    // GetObject gives 0 on failure, the size of BITMAP for a plain bitmap and the size of
    // DIBSECTION for a section; the last two both pass here.
    if (described < int(sizeof(BITMAP))) {
        return false;
    }
    const int width = section.dsBm.bmWidth;
    const int height = section.dsBm.bmHeight;
    if (!SizeAllowed(width, height) || top < 0 || count <= 0 || top + count > height) {
        return false;
    }
    // Only a 32-bit DIB section has alpha of its own; anything else is opaque.
    const bool hasAlpha = described == int(sizeof section) && section.dsBm.bmBitsPixel == 32;
    BITMAPINFO info = host::DibInfo32(width, height);
    std::vector<std::uint32_t> rows(size_t(width) * size_t(count));
    HDC screen = GetDC(nullptr);
    // Scan lines count from the bottom of a bottom-up bitmap.
    const int lines = GetDIBits(screen, bitmap, UINT(height - top - count), UINT(count),
                                rows.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (lines != count) {
        return false;
    }
    pixels.width = width;
    pixels.height = count;
    pixels.data.resize(rows.size());
    for (int y = 0; y < count; ++y) {
        const std::uint32_t* from = &rows[size_t(count - 1 - y) * size_t(width)];
        std::uint32_t* to = &pixels.data[size_t(y) * size_t(width)];
        for (int x = 0; x < width; ++x) {
            to[x] = hasAlpha ? from[x] : from[x] | 0xFF000000u;
        }
    }
    return true;
}

// Asks only for the height and leaves the size limits to ReadBitmapRows, which refuses a bitmap
// that is too large.
bool ReadBitmapPixels(HBITMAP bitmap, Pixels& pixels) {
    BITMAP plain = {};
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof plain, &plain) != sizeof plain) {
        pixels = {};
        return false;
    }
    return ReadBitmapRows(bitmap, 0, plain.bmHeight, pixels);
}

// Keeps the part of the rectangle that lies inside the picture, so the result can be smaller than
// asked: x = -5 and width 20 on a picture 10 wide gives columns 0 to 9. No overlap gives an empty
// picture.
Pixels Crop(const Pixels& whole, int x, int y, int width, int height) {
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, whole.width);
    const int bottom = std::min(y + height, whole.height);
    Pixels part;
    if (right <= left || bottom <= top) {
        return part;
    }
    part.width = right - left;
    part.height = bottom - top;
    part.data.resize(size_t(part.width) * size_t(part.height));
    for (int row = 0; row < part.height; ++row) {
        const std::uint32_t* from = &whole.data[size_t(top + row) * size_t(whole.width) + left];
        std::copy(from, from + part.width, &part.data[size_t(row) * size_t(part.width)]);
    }
    return part;
}

bool BlendBitmap(HDC target, int x, int y, int w, int h, HBITMAP bitmap, int sx, int sy, int sw,
                 int sh) {
    if (target == nullptr || bitmap == nullptr || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) {
        return false;
    }
    BITMAP info = {};
    if (GetObjectA(bitmap, sizeof info, &info) != sizeof info || sx < 0 || sy < 0 ||
        sx + sw > info.bmWidth || sy + sh > info.bmHeight) {
        return false; // AlphaBlend refuses a source beyond the bitmap anyway
    }
    // AC_SRC_ALPHA makes GDI expect colours already multiplied by their alpha; 255 adds no further
    // fading.
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    HDC memory = CreateCompatibleDC(target);
    if (memory == nullptr) {
        return false;
    }
    bool drawn = false;
    if (HGDIOBJ old = SelectObject(memory, bitmap); old != nullptr) {
        drawn = AlphaBlend(target, x, y, w, h, memory, sx, sy, sw, sh, blend) != FALSE;
        // Putting the old object back releases the bitmap, so the caller can select or delete it
        // afterwards.
        SelectObject(memory, old);
    } else {
        // A bitmap can be selected into one context only; the caller may
        // still hold it in its own, so blend from a copy of the block.
        Pixels whole;
        void* bits = nullptr;
        HBITMAP copy = nullptr;
        if (ReadBitmapPixels(bitmap, whole)) {
            copy = CreatePixelBitmap(Crop(whole, sx, sy, sw, sh), &bits);
        }
        if (copy != nullptr) {
            HGDIOBJ old2 = SelectObject(memory, copy);
            // The copy holds just the requested block, so its source origin is 0, 0 instead of sx,
            // sy.
            drawn = AlphaBlend(target, x, y, w, h, memory, 0, 0, sw, sh, blend) != FALSE;
            SelectObject(memory, old2);
            DeleteObject(copy);
        }
    }
    DeleteDC(memory);
    return drawn;
}

namespace {

struct Span {
    int start;
    int count;
};

// Which source pixels each target pixel takes: the one under its centre,
// or, when averaging a reduction, every source pixel it covers.
std::vector<Span> Spans(int from, int to, bool average) {
    std::vector<Span> spans(static_cast<size_t>(to));
    for (int i = 0; i < to; ++i) {
        if (average && to < from) {
            // Start rounds down and end rounds up, so neighbours may share a pixel: 5 to 2 gives
            // source pixels 0 to 2 and 2 to 4, with pixel 2 counted fully in both.
            const int first = int(std::int64_t(i) * from / to);
            const int end = int((std::int64_t(i + 1) * from + to - 1) / to);
            spans[size_t(i)] = {first, std::max(1, end - first)};
        } else {
            // The centre is (i + 0.5) * from / to, doubled to stay in integers. Going from 2 to 4
            // gives 0, 0, 1, 1, and the result stays below from.
            spans[size_t(i)] = {int(std::int64_t(2 * i + 1) * from / (2 * std::int64_t(to))), 1};
        }
    }
    return spans;
}

} // namespace

// Each axis is planned separately, so a picture can be averaged across while its rows are picked
// by centre.
Pixels Resample(const Pixels& source, int width, int height, bool average) {
    Pixels out;
    if (source.Empty() || !SizeAllowed(width, height)) {
        return out;
    }
    if (width == source.width && height == source.height) {
        return source;
    }
    out.width = width;
    out.height = height;
    out.data.resize(size_t(width) * size_t(height));
    const std::vector<Span> columns = Spans(source.width, width, average);
    const std::vector<Span> rows = Spans(source.height, height, average);
    for (int y = 0; y < height; ++y) {
        const Span row = rows[size_t(y)];
        for (int x = 0; x < width; ++x) {
            const Span column = columns[size_t(x)];
            if (row.count == 1 && column.count == 1) {
                out.At(x, y) = source.At(column.start, row.start);
                continue;
            }
            std::uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = row.start; sy < row.start + row.count; ++sy) {
                for (int sx = column.start; sx < column.start + column.count; ++sx) {
                    const std::uint32_t pixel = source.At(sx, sy);
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += (pixel >> (8 * c)) & 0xFF;
                    }
                }
            }
            const std::uint32_t n = std::uint32_t(row.count) * std::uint32_t(column.count);
            std::uint32_t pixel = 0;
            for (int c = 0; c < 4; ++c) {
                // Adding n / 2 rounds to nearest: a sum of 5 over 2 pixels gives 3. A mean cannot
                // exceed 255, so no channel spills into the next.
                pixel |= ((sum[c] + n / 2) / n) << (8 * c);
            }
            out.At(x, y) = pixel;
        }
    }
    return out;
}

namespace {

// Clips at the right and bottom edges only; x must not be negative.
void Paste(Pixels& target, const Pixels& part, int x) {
    for (int y = 0; y < part.height && y < target.height; ++y) {
        for (int column = 0; column < part.width && x + column < target.width; ++column) {
            target.At(x + column, y) = part.At(column, y);
        }
    }
}

} // namespace

// The end pieces keep their width and the middle takes the rest. A source 30 wide with cuts 10 and
// 5, resized to 100, stretches its middle 15 columns to 85 and puts the right piece at 95. Height
// is scaled in all three.
Pixels ResampleThreePart(const Pixels& source, int cutLeft, int cutRight, int width, int height,
                         bool average) {
    const int middle = source.width - cutLeft - cutRight;
    // Cuts that leave no middle in the source or the target fall back to resizing the picture as a
    // whole.
    if (cutLeft < 0 || cutRight < 0 || middle <= 0 || cutLeft + cutRight >= width ||
        !SizeAllowed(width, height)) {
        return Resample(source, width, height, average);
    }
    Pixels out;
    out.width = width;
    out.height = height;
    out.data.assign(size_t(width) * size_t(height), 0);
    if (cutLeft > 0) {
        Paste(out, Resample(Crop(source, 0, 0, cutLeft, source.height), cutLeft, height, average),
              0);
    }
    Paste(out,
          Resample(Crop(source, cutLeft, 0, middle, source.height), width - cutLeft - cutRight,
                   height, average),
          cutLeft);
    if (cutRight > 0) {
        Paste(out,
              Resample(Crop(source, source.width - cutRight, 0, cutRight, source.height), cutRight,
                       height, average),
              width - cutRight);
    }
    return out;
}

} // namespace starter
