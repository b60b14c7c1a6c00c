// Drawing host pictures: a whole picture with its transparency, a skin
// stretched into a work copy, a skin or the desktop backdrop over a
// rectangle, and a window region from a bitmap. Every colour bitmap the
// host makes is premultiplied 32-bit (a masked picture's has alpha 0 where
// the mask is white), so one blend draws every kind.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "st_api.h"
#include "host_types.h"
#include "starter_pictures_win.h"

namespace {

// DrawSkin's modes: which bit wins when several are set.
constexpr int kModeFill = 1;     // a three-part skin by its parts, a picture tiled
constexpr int kModeCopy = 2;     // once at the top left, cut to the rectangle
constexpr int kModeBackdrop = 4; // the desktop behind the window
constexpr int kModeStretch = 8;  // stretched to the rectangle

constexpr DWORD kRegionChunk = 2000; // rectangles per ExtCreateRegion call

std::uint32_t IdOf(const tw::HostPicture& picture) {
    return static_cast<std::uint32_t>(picture.hostData);
}

bool Drawable(const tw::HostPicture& picture) {
    return picture.kind != tw::kPictureNone && picture.bitmap != nullptr && picture.width > 0 &&
           picture.height > 0;
}

HBITMAP BitmapOf(const tw::HostPicture& picture) {
    return static_cast<HBITMAP>(picture.bitmap);
}

int Width(const RECT& rect) {
    return rect.right - rect.left;
}

int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

// Puts finished pixels on the target as they are (alpha included).
void CopyPixelsTo(HDC target, int x, int y, const starter::Pixels& pixels) {
    HBITMAP bitmap = starter::CreatePixelBitmap(pixels, nullptr);
    if (bitmap == nullptr) {
        return;
    }
    HDC memory = CreateCompatibleDC(target);
    if (memory != nullptr) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(target, x, y, pixels.width, pixels.height, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    DeleteObject(bitmap);
}

void BlendPixelsTo(HDC target, int x, int y, const starter::Pixels& pixels) {
    HBITMAP bitmap = starter::CreatePixelBitmap(pixels, nullptr);
    if (bitmap != nullptr) {
        starter::BlendBitmap(target, x, y, pixels.width, pixels.height, bitmap, 0, 0, pixels.width,
                             pixels.height);
        DeleteObject(bitmap);
    }
}

void DrawThreePart(HDC target, const RECT& rect, const tw::HostPicture& skin) {
    const int width = skin.width;
    const int left = std::clamp(skin.cutLeft, 0, width);
    const int right = std::clamp(skin.cutRight, 0, width - left);
    const int middle = width - left - right;
    const int w = Width(rect);
    const int h = Height(rect);
    HBITMAP bitmap = BitmapOf(skin);
    if (w <= left + right || middle <= 0) {
        starter::BlendBitmap(target, rect.left, rect.top, w, h, bitmap, 0, 0, width, skin.height);
        return;
    }
    if (left > 0) {
        starter::BlendBitmap(target, rect.left, rect.top, left, h, bitmap, 0, 0, left, skin.height);
    }
    starter::BlendBitmap(target, rect.left + left, rect.top, w - left - right, h, bitmap, left, 0,
                         middle, skin.height);
    if (right > 0) {
        starter::BlendBitmap(target, rect.right - right, rect.top, right, h, bitmap, width - right,
                             0, right, skin.height);
    }
}

// The tiles are laid out in memory and blended once.
void DrawTiled(HDC target, const RECT& rect, const tw::HostPicture& picture) {
    starter::Pixels tile;
    if (!starter::ReadBitmapPixels(BitmapOf(picture), tile) ||
        !starter::SizeAllowed(Width(rect), Height(rect))) {
        return;
    }
    starter::Pixels tiled;
    tiled.width = Width(rect);
    tiled.height = Height(rect);
    tiled.data.resize(size_t(tiled.width) * size_t(tiled.height));
    for (int y = 0; y < tiled.height; ++y) {
        for (int x = 0; x < tiled.width; ++x) {
            tiled.At(x, y) = tile.At(x % tile.width, y % tile.height);
        }
    }
    BlendPixelsTo(target, rect.left, rect.top, tiled);
}

// Premultiplied source over an opaque colour.
std::uint32_t Over(std::uint32_t source, std::uint32_t background) {
    const std::uint32_t alpha = source >> 24;
    if (alpha == 255) {
        return source;
    }
    std::uint32_t out = 0xFF000000u;
    for (int c = 0; c < 3; ++c) {
        const std::uint32_t s = (source >> (8 * c)) & 0xFF;
        const std::uint32_t b = (background >> (8 * c)) & 0xFF;
        out |= std::min<std::uint32_t>(255, s + (b * (255 - alpha) + 127) / 255) << (8 * c);
    }
    return out;
}

// Where each column (or row) of the window lies on the wallpaper, -1 where
// only the colour shows. The nearest-pixel mapping is computed from screen
// coordinates, so any window's piece matches the desktop painted whole.
std::vector<int> WallpaperSpan(int first, int count, int screenStart, int screenSize,
                               int wallpaperSize, bool stretch) {
    std::vector<int> map(static_cast<size_t>(count), -1);
    const int origin = screenStart + (screenSize - wallpaperSize) / 2;
    for (int i = 0; i < count; ++i) {
        const std::int64_t s = std::int64_t(first) + i - screenStart;
        int w = -1;
        if (stretch) {
            if (s >= 0 && s < screenSize) {
                w = int((2 * s + 1) * wallpaperSize / (2 * std::int64_t(screenSize)));
            }
        } else {
            const std::int64_t c = std::int64_t(first) + i - origin;
            w = c >= 0 && c < wallpaperSize ? int(c) : -1;
        }
        map[size_t(i)] = w;
    }
    return map;
}

// The shell's own picture of its desktop, where it has one: the window's
// piece is copied from it, so that both show the same pixels.
void CopyFromImage(const host::Backdrop& backdrop, const RECT& place, const RECT& desk,
                   starter::Pixels& out) {
    const int imageTop = place.top - desk.top;
    const int first = std::max(imageTop, 0);
    const int last = std::min(imageTop + out.height, backdrop.imageHeight) - 1;
    starter::Pixels rows;
    if (last < first || !starter::ReadBitmapRows(backdrop.image, first, last - first + 1, rows)) {
        return;
    }
    const int imageLeft = place.left - desk.left;
    for (int y = first; y <= last; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const int column = imageLeft + x;
            if (column >= 0 && column < rows.width) {
                out.At(x, y - imageTop) = rows.At(column, y - first) | 0xFF000000u;
            }
        }
    }
}

// Without it, the wallpaper is laid over the colour here.
void ComposeWallpaper(const host::Backdrop& backdrop, const RECT& place, const RECT& desk,
                      std::uint32_t colourPixel, starter::Pixels& out) {
    const tw::HostPicture* wallpaper = backdrop.wallpaper;
    if (wallpaper != nullptr && Drawable(*wallpaper) && Width(desk) > 0 && Height(desk) > 0) {
        const bool stretch = backdrop.stretch != 0;
        const std::vector<int> columns =
            WallpaperSpan(place.left, out.width, desk.left, Width(desk), wallpaper->width, stretch);
        const std::vector<int> rows = WallpaperSpan(place.top, out.height, desk.top, Height(desk),
                                                    wallpaper->height, stretch);
        int top = wallpaper->height;
        int bottom = -1;
        for (int row : rows) {
            if (row >= 0) {
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
        }
        starter::Pixels wall;
        if (bottom >= top &&
            starter::ReadBitmapRows(BitmapOf(*wallpaper), top, bottom - top + 1, wall)) {
            for (int y = 0; y < out.height; ++y) {
                if (rows[size_t(y)] < 0) {
                    continue;
                }
                for (int x = 0; x < out.width; ++x) {
                    const int column = columns[size_t(x)];
                    if (column >= 0 && column < wall.width) {
                        out.At(x, y) = Over(wall.At(column, rows[size_t(y)] - top), colourPixel);
                    }
                }
            }
        }
    }
}

void DrawBackdrop(HDC target, const RECT& client, const RECT* window, const RECT* screen,
                  const host::Backdrop* backdrop) {
    if (backdrop == nullptr || !starter::SizeAllowed(Width(client), Height(client))) {
        return;
    }
    const COLORREF colour = backdrop->colour;
    const std::uint32_t colourPixel = 0xFF000000u | (std::uint32_t(GetRValue(colour)) << 16) |
                                      (std::uint32_t(GetGValue(colour)) << 8) | GetBValue(colour);
    const RECT desk = screen != nullptr ? *screen
                                        : RECT{0, 0, GetSystemMetrics(SM_CXSCREEN),
                                               GetSystemMetrics(SM_CYSCREEN)};
    // Without a window rectangle the client itself is taken as on the screen.
    const RECT place = window != nullptr ? *window : client;
    starter::Pixels out;
    out.width = Width(client);
    out.height = Height(client);
    out.data.assign(size_t(out.width) * size_t(out.height), colourPixel);

    if (backdrop->image != nullptr && backdrop->imageWidth > 0 && backdrop->imageHeight > 0) {
        CopyFromImage(*backdrop, place, desk, out);
    } else {
        ComposeWallpaper(*backdrop, place, desk, colourPixel, out);
    }
    CopyPixelsTo(target, client.left, client.top, out);
}

} // namespace

ST_API void __stdcall DrawPicture(HDC target, HDC, int x, int y, const tw::HostPicture* picture) {
    if (target == nullptr || picture == nullptr || !Drawable(*picture)) {
        return;
    }
    try {
        starter::BlendBitmap(target, x, y, picture->width, picture->height, BitmapOf(*picture), 0,
                             0, picture->width, picture->height);
    } catch (...) {
    }
}

// The target becomes a stretch copy (byte 44 -1) whose bitmaps belong to the
// host: made here, kept while the same size is asked again, replaced by the
// next size, freed by FreePicture. The handles a work copy held before,
// shared with the picture it was copied from, are never touched. The
// context is not used: the stretching is done in memory.
ST_API BOOL __stdcall StretchSkin(tw::HostValue, tw::HostPicture* target,
                                  const tw::HostPicture* skin, int width, int height) {
    if (target == nullptr || skin == nullptr || target == skin) {
        return FALSE;
    }
    try {
        const std::uint32_t oldId = IdOf(*target);
        const bool ownsStretch = oldId != 0 && starter::IsStretchRecord(oldId);
        const bool usable = Drawable(*skin) && starter::SizeAllowed(width, height);
        if (usable && ownsStretch &&
            starter::StretchIsCurrent(oldId, BitmapOf(*target), IdOf(*skin), BitmapOf(*skin), width,
                                      height)) {
            return TRUE;
        }
        starter::PictureRecord record;
        starter::Pixels source;
        bool alpha = false;
        if (usable && starter::ReadBitmapPixels(BitmapOf(*skin), source)) {
            alpha = skin->mask == nullptr;
            const starter::Pixels out =
                skin->kind == tw::kPictureThreePart
                    ? starter::ResampleThreePart(source, skin->cutLeft, skin->cutRight, width,
                                                 height, alpha)
                    : starter::Resample(source, width, height, alpha);
            record.bitmap = starter::CreatePixelBitmap(out, &record.bits);
            if (!alpha && record.bitmap != nullptr) {
                starter::Pixels mask = out;
                for (std::uint32_t& pixel : mask.data) {
                    pixel = (pixel >> 24) == 0 ? 0xFFFFFFFFu : 0xFF000000u;
                }
                record.mask = starter::CreatePixelBitmap(mask, &record.maskBits);
            }
        }
        // A picture of its own given as the target is released first.
        if (oldId != 0 && (ownsStretch || target->stretchCopy != -1)) {
            starter::DropRecord(oldId);
        }
        starter::ClearPicture(*target);
        target->stretchCopy = -1;
        if (record.bitmap == nullptr || (!alpha && record.mask == nullptr)) {
            if (record.bitmap != nullptr) {
                DeleteObject(record.bitmap);
            }
            return FALSE;
        }
        record.stretchResult = true;
        record.sourceId = IdOf(*skin);
        record.sourceBitmap = BitmapOf(*skin);
        record.width = width;
        record.height = height;
        target->kind = alpha ? tw::kPictureAlpha : starter::kPictureMasked;
        target->bitmap = record.bitmap;
        target->mask = record.mask;
        target->width = width;
        target->height = height;
        target->bits = alpha ? record.bits : nullptr;
        target->hostData = starter::AddRecord(std::move(record));
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

// With mode bit 4 `picture` is the shell's host::Backdrop and `part` is not
// used; otherwise `picture` is a HostPicture and part 0 draws the skin, part
// 1 its glass (three-part skins only). The second context is not used.
ST_API void __stdcall DrawSkin(HDC target, HDC, const RECT* client, const RECT* window,
                               const RECT* screen, tw::HostValue picture, tw::HostValue part,
                               int mode) {
    if (target == nullptr || client == nullptr || Width(*client) <= 0 || Height(*client) <= 0) {
        return;
    }
    try {
        if ((mode & kModeBackdrop) != 0) {
            DrawBackdrop(target, *client, window, screen,
                         reinterpret_cast<const host::Backdrop*>(picture));
            return;
        }
        const auto* skin = reinterpret_cast<const tw::HostPicture*>(picture);
        if (skin == nullptr || !Drawable(*skin) || part > 1) {
            return;
        }
        tw::HostPicture drawn = *skin;
        if (part == 1) {
            if (skin->kind != tw::kPictureThreePart || !starter::GlassOf(IdOf(*skin), drawn) ||
                !Drawable(drawn)) {
                return;
            }
            drawn.kind = skin->kind; // the glass is cut where the skin is
            drawn.cutLeft = skin->cutLeft;
            drawn.cutRight = skin->cutRight;
        }
        const RECT& r = *client;
        if ((mode & kModeStretch) != 0) {
            starter::BlendBitmap(target, r.left, r.top, Width(r), Height(r), BitmapOf(drawn), 0, 0,
                                 drawn.width, drawn.height);
        } else if ((mode & kModeFill) != 0) {
            if (drawn.kind == tw::kPictureThreePart) {
                DrawThreePart(target, r, drawn);
            } else {
                DrawTiled(target, r, drawn);
            }
        } else if ((mode & kModeCopy) != 0) {
            const int w = std::min(drawn.width, Width(r));
            const int h = std::min(drawn.height, Height(r));
            starter::BlendBitmap(target, r.left, r.top, w, h, BitmapOf(drawn), 0, 0, w, h);
        }
    } catch (...) {
    }
}

// The region of the pixels whose colour differs from the key by more than
// the tolerance (per channel: its red, green and blue bytes) in any channel.
ST_API HRGN __stdcall BitmapToRegion(HBITMAP bitmap, COLORREF key, COLORREF tolerance, int) {
    try {
        starter::Pixels pixels;
        if (!starter::ReadBitmapPixels(bitmap, pixels)) {
            return nullptr;
        }
        const int keyRGB[3] = {GetRValue(key), GetGValue(key), GetBValue(key)};
        const int slack[3] = {GetRValue(tolerance), GetGValue(tolerance), GetBValue(tolerance)};
        auto isKey = [&](std::uint32_t pixel) {
            const int rgb[3] = {int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF),
                                int(pixel & 0xFF)};
            for (int c = 0; c < 3; ++c) {
                if (std::abs(rgb[c] - keyRGB[c]) > slack[c]) {
                    return false;
                }
            }
            return true;
        };
        std::vector<RECT> runs;
        for (int y = 0; y < pixels.height; ++y) {
            int x = 0;
            while (x < pixels.width) {
                while (x < pixels.width && isKey(pixels.At(x, y))) {
                    ++x;
                }
                const int start = x;
                while (x < pixels.width && !isKey(pixels.At(x, y))) {
                    ++x;
                }
                if (x > start) {
                    runs.push_back(RECT{start, y, x, y + 1});
                }
            }
        }
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        std::vector<std::uint8_t> buffer;
        for (size_t first = 0; region != nullptr && first < runs.size(); first += kRegionChunk) {
            const DWORD count = DWORD(std::min<size_t>(kRegionChunk, runs.size() - first));
            buffer.assign(sizeof(RGNDATAHEADER) + count * sizeof(RECT), 0);
            auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
            data->rdh.dwSize = sizeof(RGNDATAHEADER);
            data->rdh.iType = RDH_RECTANGLES;
            data->rdh.nCount = count;
            data->rdh.nRgnSize = count * sizeof(RECT);
            data->rdh.rcBound =
                RECT{0, runs[first].top, pixels.width, runs[first + count - 1].bottom};
            std::copy(runs.begin() + first, runs.begin() + first + count,
                      reinterpret_cast<RECT*>(data->Buffer));
            HRGN part = ExtCreateRegion(nullptr, DWORD(buffer.size()), data);
            if (part == nullptr) {
                DeleteObject(region);
                return nullptr;
            }
            CombineRgn(region, region, part, RGN_OR);
            DeleteObject(part);
        }
        return region;
    } catch (...) {
        return nullptr;
    }
}
