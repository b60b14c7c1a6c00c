// Loading and freeing host pictures, and the host's allocator "malloc".
//
// Every picture the host makes has a record here, named by the id in the
// picture's hostData word, so that freeing never depends on what a caller
// did to the record in between: a plugin deletes the colour bitmap itself
// before FreePicture, keeps byte copies that share the handles (byte 44 -1),
// and hands the name blocks it got from "malloc" over to the picture.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>

#include "st_api.h"
#include "host_log.h"
#include "starter_pictures_win.h"

namespace {

constexpr DWORD kMaxHostBlock = 16 * 1024 * 1024;

struct PictureRegistry {
    SRWLOCK lock = SRWLOCK_INIT;
    std::uint32_t nextId = 1;
    std::map<std::uint32_t, starter::PictureRecord> records;
    std::unordered_set<void*> blocks; // handed out by "malloc", not yet freed
};

PictureRegistry g_pictures;

class RegistryLock {
public:
    RegistryLock() { AcquireSRWLockExclusive(&g_pictures.lock); }
    ~RegistryLock() { ReleaseSRWLockExclusive(&g_pictures.lock); }
    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;
};

std::uint32_t IdOf(const tw::HostPicture& picture) {
    return static_cast<std::uint32_t>(picture.hostData);
}

// Deletes a DIB section only while it is still the one the host made: the
// plugin may have deleted it already, and its handle value may by now name
// another bitmap.
void DeleteOwnBitmap(HBITMAP bitmap, const void* bits) {
    if (bitmap == nullptr || GetObjectType(bitmap) != OBJ_BITMAP) {
        return;
    }
    DIBSECTION section = {};
    if (GetObjectA(bitmap, sizeof section, &section) == sizeof section &&
        section.dsBm.bmBits == bits) {
        DeleteObject(bitmap);
    }
}

void ReleaseRecord(starter::PictureRecord& record);

void ReleaseGlass(tw::HostPicture& glass) {
    const std::uint32_t id = IdOf(glass);
    if (id != 0) {
        starter::DropRecord(id);
    }
    starter::ClearPicture(glass);
}

void ReleaseRecord(starter::PictureRecord& record) {
    DeleteOwnBitmap(record.bitmap, record.bits);
    DeleteOwnBitmap(record.mask, record.maskBits);
    if (record.glass) {
        ReleaseGlass(*record.glass);
    }
    record = {};
}

bool FreeHostBlock(void* block) {
    if (block == nullptr) {
        return false;
    }
    {
        RegistryLock lock;
        if (g_pictures.blocks.erase(block) == 0) {
            return false;
        }
    }
    HeapFree(GetProcessHeap(), 0, block);
    return true;
}

bool DecodeInto(const std::string& path, starter::Pixels& pixels, bool& hasAlpha,
                const char*& reason) {
    switch (starter::DecodePictureCached(path, pixels, hasAlpha)) {
        case starter::DecodeResult::Decoded: return true;
        case starter::DecodeResult::NoFile: reason = "no such file"; return false;
        case starter::DecodeResult::NotAPicture: break;
    }
    reason = "not a picture this host can read";
    return false;
}

bool LoadPlainFile(const std::string& path, tw::HostPicture& picture, const char*& reason) {
    starter::Pixels pixels;
    bool hasAlpha = false;
    if (!DecodeInto(path, pixels, hasAlpha, reason)) {
        return false;
    }
    if (!starter::MakePicture(std::move(pixels), hasAlpha, picture)) {
        reason = "out of memory or GDI objects";
        return false;
    }
    return true;
}

// In mode 1 a ".3pic" file is a three-part skin (kind 9); in mode 2 it is
// just its picture.
bool LoadThreePart(const std::string& path, int mode, tw::HostPicture& picture,
                   const char*& reason) {
    starter::ThreePartLayout layout;
    if (!starter::ReadThreePartFile(path, layout)) {
        reason = GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES
                     ? "no such file"
                     : "not a three-part skin file";
        return false;
    }
    if (mode != tw::kLoadSkin) {
        return LoadPlainFile(layout.picture, picture, reason);
    }
    starter::Pixels pixels;
    bool hasAlpha = false;
    if (!DecodeInto(layout.picture, pixels, hasAlpha, reason)) {
        return false;
    }
    // A glass that cannot be read leaves the skin without one.
    std::unique_ptr<tw::HostPicture> glass;
    if (!layout.glass.empty()) {
        auto loaded = std::make_unique<tw::HostPicture>();
        const char* glassReason = nullptr;
        if (LoadPlainFile(layout.glass, *loaded, glassReason)) {
            glass = std::move(loaded);
        } else {
            hostlog::PictureFailed(layout.glass.c_str(), tw::kLoadPicture, glassReason);
        }
    }
    const int width = pixels.width;
    if (!starter::MakePicture(std::move(pixels), hasAlpha, picture, std::move(glass))) {
        reason = "out of memory or GDI objects";
        return false;
    }
    picture.kind = tw::kPictureThreePart;
    picture.cutLeft = std::min(layout.cutLeft, width);
    picture.cutRight = std::min(layout.cutRight, width - picture.cutLeft);
    return true;
}

} // namespace

namespace starter {

void ClearPicture(tw::HostPicture& picture) {
    picture.kind = tw::kPictureNone;
    picture.bitmap = nullptr;
    picture.mask = nullptr;
    picture.width = 0;
    picture.height = 0;
    picture.cutLeft = 0;
    picture.cutRight = 0;
    picture.hostData = 0;
    picture.bits = nullptr;
}

std::uint32_t AddRecord(PictureRecord record) {
    RegistryLock lock;
    std::uint32_t id = g_pictures.nextId++;
    while (id == 0 || g_pictures.records.count(id) != 0) {
        id = g_pictures.nextId++;
    }
    g_pictures.records.emplace(id, std::move(record));
    return id;
}

bool DropRecord(std::uint32_t id) {
    PictureRecord record;
    {
        RegistryLock lock;
        auto found = g_pictures.records.find(id);
        if (found == g_pictures.records.end()) {
            return false;
        }
        record = std::move(found->second);
        g_pictures.records.erase(found);
    }
    ReleaseRecord(record);
    return true;
}

bool IsStretchRecord(std::uint32_t id) {
    RegistryLock lock;
    auto found = g_pictures.records.find(id);
    return found != g_pictures.records.end() && found->second.stretchResult;
}

bool StretchIsCurrent(std::uint32_t id, HBITMAP bitmap, std::uint32_t sourceId,
                      HBITMAP sourceBitmap, int width, int height) {
    RegistryLock lock;
    auto found = g_pictures.records.find(id);
    if (found == g_pictures.records.end()) {
        return false;
    }
    const PictureRecord& record = found->second;
    return record.stretchResult && record.bitmap == bitmap && record.sourceId == sourceId &&
           record.sourceBitmap == sourceBitmap && record.width == width && record.height == height;
}

bool GlassOf(std::uint32_t id, tw::HostPicture& glass) {
    RegistryLock lock;
    auto found = g_pictures.records.find(id);
    if (found == g_pictures.records.end() || !found->second.glass) {
        return false;
    }
    glass = *found->second.glass;
    return true;
}

bool MakePicture(Pixels pixels, bool hasAlpha, tw::HostPicture& picture,
                 std::unique_ptr<tw::HostPicture> glass) {
    ClearPicture(picture);
    Pixels mask;
    if (!hasAlpha) {
        // The key colour becomes transparent; everything else is opaque.
        mask.width = pixels.width;
        mask.height = pixels.height;
        mask.data.resize(pixels.data.size());
        for (size_t i = 0; i < pixels.data.size(); ++i) {
            if ((pixels.data[i] & 0xFFFFFFu) == kTransparentKey) {
                pixels.data[i] = 0;
                mask.data[i] = 0xFFFFFFFFu;
            } else {
                pixels.data[i] |= 0xFF000000u;
                mask.data[i] = 0xFF000000u;
            }
        }
    }
    PictureRecord record;
    record.bitmap = CreatePixelBitmap(pixels, &record.bits);
    if (!hasAlpha && record.bitmap != nullptr) {
        record.mask = CreatePixelBitmap(mask, &record.maskBits);
    }
    if (record.bitmap == nullptr || (!hasAlpha && record.mask == nullptr)) {
        if (glass) {
            ReleaseGlass(*glass);
        }
        ReleaseRecord(record);
        return false;
    }
    record.glass = std::move(glass);
    picture.kind = hasAlpha ? tw::kPictureAlpha : kPictureMasked;
    picture.bitmap = record.bitmap;
    picture.mask = record.mask;
    picture.width = pixels.width;
    picture.height = pixels.height;
    picture.bits = hasAlpha ? record.bits : nullptr;
    picture.stretchCopy = 0;
    picture.hostData = AddRecord(std::move(record));
    return true;
}

} // namespace starter

ST_API BOOL __stdcall LoadImageEx(tw::HostPicture* picture) {
    if (picture == nullptr) {
        return FALSE;
    }
    const char* name = picture->fileName;
    const int mode = picture->mode;
    starter::ClearPicture(*picture);
    picture->stretchCopy = 0;
    const char* reason = "no file name";
    bool loaded = false;
    try {
        const std::string path = starter::ResolveHostPath(name);
        if (!path.empty()) {
            loaded = starter::IsThreePartName(path) ? LoadThreePart(path, mode, *picture, reason)
                                                    : LoadPlainFile(path, *picture, reason);
        }
    } catch (...) {
        reason = "out of memory";
        loaded = false;
    }
    if (!loaded) {
        if (IdOf(*picture) != 0) {
            starter::DropRecord(IdOf(*picture));
        }
        starter::ClearPicture(*picture);
        hostlog::PictureFailed(name, mode, reason);
        return FALSE;
    }
    hostlog::PictureLoaded(name, mode, picture->kind, picture->width, picture->height);
    return TRUE;
}

// An original frees its record and its name block; a stretch copy frees
// only what StretchSkin made for it, never the handles it shares with the
// picture it was copied from.
ST_API void __stdcall FreePicture(tw::HostPicture* picture) {
    if (picture == nullptr) {
        return;
    }
    try {
        const bool copy = picture->stretchCopy == -1;
        const std::uint32_t id = IdOf(*picture);
        if (id != 0 && (!copy || starter::IsStretchRecord(id))) {
            starter::DropRecord(id);
        }
        if (!copy && FreeHostBlock(picture->fileName)) {
            picture->fileName = nullptr;
        }
    } catch (...) {
        // Nothing here allocates; the catch only keeps the boundary closed.
    }
    starter::ClearPicture(*picture);
}

// The export named "malloc": zeroed blocks from the process heap that a
// picture takes over when one is its fileName.
extern "C" void* __stdcall HostMalloc(DWORD size) {
    if (size > kMaxHostBlock) {
        return nullptr;
    }
    void* block = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size == 0 ? 1 : size);
    if (block == nullptr) {
        return nullptr;
    }
    try {
        RegistryLock lock;
        g_pictures.blocks.insert(block);
    } catch (...) {
        HeapFree(GetProcessHeap(), 0, block);
        return nullptr;
    }
    return block;
}
