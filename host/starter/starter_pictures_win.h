// What starter.dll's picture files share: decoded pixels, the 32-bit
// bitmaps every picture is made of, the host's record of each picture it
// made, and the path rule for picture and file names (docs/pictures-and-fonts.md).
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TorvaneSDK.h"

namespace starter {

// Kind of a picture without an alpha channel: a colour bitmap and a mask.
constexpr std::int32_t kPictureMasked = 1;
// Pixels of this colour (0xRRGGBB) are transparent in pictures without alpha.
constexpr std::uint32_t kTransparentKey = 0xFF00FF;

// Largest picture the host makes: a 4K wallpaper fits, a hostile header does not.
constexpr int kMaxPictureSide = 16384;
constexpr std::int64_t kMaxPicturePixels = 16 * 1024 * 1024;

// 32-bit pixels, blue in the lowest byte, alpha in the highest, rows top to
// bottom. Colours are premultiplied by alpha everywhere in the host.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> data;

    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint32_t& At(int x, int y) { return data[size_t(y) * size_t(width) + size_t(x)]; }
    std::uint32_t At(int x, int y) const { return data[size_t(y) * size_t(width) + size_t(x)]; }
};

bool SizeAllowed(int width, int height);

// ---- Names (starter_misc_win.cpp) ----

// The host program's folder (GetModuleFileNameA(NULL)), with a backslash.
std::string ProgramFolder();
// A relative name is taken in the host program's folder; "" for a null,
// empty, overlong or unterminated name.
std::string ResolveHostPath(const char* name);
// The folder part of a path, with its backslash ("" when it has none).
std::string FolderOf(const std::string& path);

// ---- Decoding (starter_wic_win.cpp) ----

// Decodes the first frame of a BMP, PNG or JPEG file into premultiplied
// pixels. hasAlpha: the file's pixel format carries an alpha channel.
bool DecodePictureFile(const std::string& path, Pixels& pixels, bool& hasAlpha);

// ---- Pictures already decoded (starter_decoded_cache_win.cpp) ----

enum class DecodeResult { Decoded, NoFile, NotAPicture };

// DecodePictureFile through the cache of decoded pictures, kept by full
// path, size and last write time.
DecodeResult DecodePictureCached(const std::string& path, Pixels& pixels, bool& hasAlpha);

// ---- Bitmaps (starter_bitmaps_win.cpp) ----

// A 32-bit bottom-up DIB section holding the pixels.
HBITMAP CreatePixelBitmap(const Pixels& pixels, void** bits);
// Rows top .. top + count - 1 of any bitmap as 32-bit pixels; one that is
// not a 32-bit DIB section has no alpha and reads as opaque.
bool ReadBitmapRows(HBITMAP bitmap, int top, int count, Pixels& pixels);
bool ReadBitmapPixels(HBITMAP bitmap, Pixels& pixels);
// Blends the premultiplied block (sx, sy, sw, sh) of a 32-bit bitmap onto
// (x, y, w, h) of the target, stretching when the sizes differ. Works also
// while the bitmap is selected into another device context.
bool BlendBitmap(HDC target, int x, int y, int w, int h, HBITMAP bitmap, int sx, int sy, int sw,
                 int sh);
// The source resized to width x height. average: area averaging when
// shrinking (alpha pictures); otherwise the nearest pixel, so that a masked
// picture keeps its alpha of 0 or 255.
Pixels Resample(const Pixels& source, int width, int height, bool average);
// A three-part skin resized: the left and right parts keep their widths and
// the middle is stretched; all three take the new height. When the target
// is not wider than both ends together, or there is no middle, the whole is
// resized.
Pixels ResampleThreePart(const Pixels& source, int cutLeft, int cutRight, int width, int height,
                         bool average);
// The part of `whole` at (x, y) of the size given, clipped to it.
Pixels Crop(const Pixels& whole, int x, int y, int width, int height);

// ---- The host's records of its pictures (starter_pictures_win.cpp) ----

// What the host made for one picture. A loaded picture's record belongs to
// the picture it was loaded into (byte copies of it do not own it); a
// stretch copy's record belongs to whichever picture holds its id.
struct PictureRecord {
    bool stretchResult = false;
    HBITMAP bitmap = nullptr;
    void* bits = nullptr;
    HBITMAP mask = nullptr;
    void* maskBits = nullptr;
    std::unique_ptr<tw::HostPicture> glass; // three-part skins: drawn after the face
    // Stretch copies: what they were made from, so the same request is free.
    std::uint32_t sourceId = 0;
    HBITMAP sourceBitmap = nullptr;
    int width = 0;
    int height = 0;
};

// Makes the picture from premultiplied pixels: kind 8 with its bits when it
// has alpha, else kind 1 with a mask (key colour white, the rest black) and
// the key colour's pixels cleared to transparent. Registers its record,
// which takes the glass of a three-part skin along.
bool MakePicture(Pixels pixels, bool hasAlpha, tw::HostPicture& picture,
                 std::unique_ptr<tw::HostPicture> glass = nullptr);
std::uint32_t AddRecord(PictureRecord record);
// Removes the record and frees what it holds; false when there is none.
bool DropRecord(std::uint32_t id);
bool IsStretchRecord(std::uint32_t id);
// A stretch copy already made from this source at this size.
bool StretchIsCurrent(std::uint32_t id, HBITMAP bitmap, std::uint32_t sourceId,
                      HBITMAP sourceBitmap, int width, int height);
// The glass picture of a three-part skin (a copy of the record's).
bool GlassOf(std::uint32_t id, tw::HostPicture& glass);
// Empties the picture's outputs: kind -1, no handles, size 0.
void ClearPicture(tw::HostPicture& picture);

// ---- Three-part skins (starter_threepart_win.cpp) ----

struct ThreePartLayout {
    std::string picture; // full path
    std::string glass;   // full path or ""
    int cutLeft = 0;
    int cutRight = 0;
};

bool IsThreePartName(const std::string& path);
// Reads a ".3pic" file; names inside are taken in the file's own folder.
bool ReadThreePartFile(const std::string& path, ThreePartLayout& layout);

} // namespace starter
