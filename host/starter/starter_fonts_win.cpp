// Fonts from the host's font records (docs/pictures-and-fonts.md): the face
// name, then the size in points (negative: a character height in pixels),
// weight, italic, character set, the handle and the flags (1 underline,
// 2 strike-out). Only fonts made here are ever deleted: a record that got
// the caller's fallback, or a copy whose handle was freed already, frees
// nothing.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "st_api.h"

namespace {

constexpr int kMaxFontSize = 4000; // points or pixels; sizes arrive tripled
constexpr int kUnderline = 1;
constexpr int kStrikeOut = 2;

struct FontRegistry {
    SRWLOCK lock = SRWLOCK_INIT;
    std::unordered_set<HFONT> fonts;
};

FontRegistry g_fonts;

class FontLock {
public:
    FontLock() { AcquireSRWLockExclusive(&g_fonts.lock); }
    ~FontLock() { ReleaseSRWLockExclusive(&g_fonts.lock); }
    FontLock(const FontLock&) = delete;
    FontLock& operator=(const FontLock&) = delete;
};

int PixelHeight(int size) {
    if (size < 0) {
        return size; // a character height in pixels, as LOGFONT takes it
    }
    HDC screen = GetDC(nullptr);
    int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    if (dpi <= 0) {
        dpi = 96;
    }
    return -MulDiv(size, dpi, 72);
}

// The first five words and the flags are the same in both records.
template <class Record>
HFONT MakeFont(const Record& record) {
    const size_t faceLength = strnlen(record.face, sizeof record.face);
    if (record.size == 0 || faceLength == 0 || faceLength >= sizeof record.face ||
        record.size > kMaxFontSize || record.size < -kMaxFontSize) {
        return nullptr;
    }
    LOGFONTA font = {};
    font.lfHeight = PixelHeight(record.size);
    font.lfWeight = std::clamp(record.weight, 0, 1000);
    font.lfItalic = record.italic != 0;
    font.lfUnderline = (record.flags & kUnderline) != 0;
    font.lfStrikeOut = (record.flags & kStrikeOut) != 0;
    font.lfCharSet = static_cast<BYTE>(std::clamp(record.charset, 0, 255));
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    // Grey antialiasing, never ClearType: the alpha text reads one channel.
    font.lfQuality = ANTIALIASED_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    std::memcpy(font.lfFaceName, record.face, faceLength);
    return CreateFontIndirectA(&font);
}

template <class Record>
HFONT GetHandle(Record* record, HFONT fallback) {
    if (record == nullptr) {
        return fallback;
    }
    HFONT made = nullptr;
    try {
        made = MakeFont(*record);
        if (made != nullptr) {
            FontLock lock;
            g_fonts.fonts.insert(made);
        }
    } catch (...) {
        if (made != nullptr) {
            DeleteObject(made);
        }
        made = nullptr;
    }
    record->handle = made != nullptr ? made : fallback;
    return static_cast<HFONT>(record->handle);
}

template <class Record>
void Release(Record* record) {
    if (record == nullptr) {
        return;
    }
    HFONT font = static_cast<HFONT>(record->handle);
    bool ours = false;
    if (font != nullptr) {
        FontLock lock;
        ours = g_fonts.fonts.erase(font) != 0;
    }
    if (ours) {
        DeleteObject(font);
    }
    record->handle = nullptr;
}

} // namespace

// A record always gets a new font of its own, also when it arrives holding
// a handle: it may be a copy of another record whose font that is.
ST_API HFONT __stdcall GetFontHandle(tw::HostFont* font, HFONT fallback) {
    return GetHandle(font, fallback);
}

ST_API void __stdcall FreeFont(tw::HostFont* font) {
    Release(font);
}

ST_API void __stdcall FreeFontEx(tw::HostFontEx* font) {
    Release(font);
}
