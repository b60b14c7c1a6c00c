// Pictures already decoded, kept by file: a shell loads the same files again
// and again (a skin names its main picture twice, every restart of a plugin
// loads its whole skin), and decoding is most of what a load costs. An entry
// is the file's full path with its size and last write time, so a file that
// changed on disk is decoded anew. The cache holds at most kBudgetBytes of
// pixels; the entry used longest ago goes first.
#include <windows.h>

#include <cstdint>
#include <list>
#include <string>
#include <utility>

#include "starter_pictures_win.h"

namespace {

constexpr std::size_t kBudgetBytes = 48u * 1024u * 1024u;

struct FileStamp {
    std::string path; // full path, upper case
    std::uint64_t size = 0;
    std::uint64_t written = 0;
    bool operator==(const FileStamp&) const = default;
};

struct Entry {
    FileStamp stamp;
    starter::Pixels pixels;
    bool hasAlpha = false;
};

struct DecodedCache {
    SRWLOCK lock = SRWLOCK_INIT;
    std::list<Entry> entries; // most recently used first
    std::size_t bytes = 0;
};

DecodedCache g_decoded;

class CacheLock {
public:
    CacheLock() { AcquireSRWLockExclusive(&g_decoded.lock); }
    ~CacheLock() { ReleaseSRWLockExclusive(&g_decoded.lock); }
    CacheLock(const CacheLock&) = delete;
    CacheLock& operator=(const CacheLock&) = delete;
};

std::size_t BytesOf(const starter::Pixels& pixels) {
    return pixels.data.size() * sizeof(std::uint32_t);
}

bool StampOf(const std::string& path, FileStamp& stamp) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return false;
    }
    char full[MAX_PATH];
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    stamp.path = n > 0 && n < sizeof full ? std::string(full, n) : path;
    CharUpperBuffA(stamp.path.data(), static_cast<DWORD>(stamp.path.size()));
    stamp.size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    stamp.written = (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                    data.ftLastWriteTime.dwLowDateTime;
    return true;
}

bool Find(const FileStamp& stamp, starter::Pixels& pixels, bool& hasAlpha) {
    CacheLock lock;
    for (auto it = g_decoded.entries.begin(); it != g_decoded.entries.end(); ++it) {
        if (it->stamp == stamp) {
            g_decoded.entries.splice(g_decoded.entries.begin(), g_decoded.entries, it);
            pixels = it->pixels;
            hasAlpha = it->hasAlpha;
            return true;
        }
    }
    return false;
}

void Keep(FileStamp stamp, const starter::Pixels& pixels, bool hasAlpha) {
    const std::size_t bytes = BytesOf(pixels);
    if (bytes > kBudgetBytes / 4) {
        return; // a wallpaper-sized picture would push out a whole skin
    }
    Entry entry{std::move(stamp), pixels, hasAlpha};
    CacheLock lock;
    // The same path with an older stamp is a file that changed: drop it.
    for (auto it = g_decoded.entries.begin(); it != g_decoded.entries.end();) {
        if (it->stamp.path == entry.stamp.path) {
            g_decoded.bytes -= BytesOf(it->pixels);
            it = g_decoded.entries.erase(it);
        } else {
            ++it;
        }
    }
    while (!g_decoded.entries.empty() && g_decoded.bytes + bytes > kBudgetBytes) {
        g_decoded.bytes -= BytesOf(g_decoded.entries.back().pixels);
        g_decoded.entries.pop_back();
    }
    g_decoded.entries.push_front(std::move(entry));
    g_decoded.bytes += bytes;
}

} // namespace

namespace starter {

DecodeResult DecodePictureCached(const std::string& path, Pixels& pixels, bool& hasAlpha) {
    pixels = {};
    hasAlpha = false;
    FileStamp stamp;
    if (!StampOf(path, stamp)) {
        return DecodeResult::NoFile;
    }
    try {
        if (Find(stamp, pixels, hasAlpha)) {
            return DecodeResult::Decoded;
        }
    } catch (...) {
        pixels = {};
    }
    if (!DecodePictureFile(path, pixels, hasAlpha)) {
        return DecodeResult::NotAPicture;
    }
    try {
        Keep(std::move(stamp), pixels, hasAlpha);
    } catch (...) {
        // Not kept: the next load decodes again.
    }
    return DecodeResult::Decoded;
}

} // namespace starter
