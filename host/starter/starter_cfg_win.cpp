// starter.dll's configuration store: the exports over the portable document
// model. A batch reads the whole file at open (or takes the last parse of
// it while its size and write time are unchanged) and works on that copy; a
// write transaction records what it sets and, at close, applies it to the
// file as it is then, under a lock shared by every process, and replaces the
// file atomically; one whose values were all stored already writes nothing.
// So a transaction never undoes another writer's keys, and
// the file is never seen half written.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "cfg_session.h"
#include "cfg_values.h"
#include "st_api.h"
#include "host_log.h"
#include "host_types.h"

namespace {

constexpr std::uint32_t kContextMagic = 0x47464354; // "TCFG"
constexpr DWORD kMaxFileSize = 16 * 1024 * 1024;    // far beyond any real configuration
constexpr DWORD kLockTimeoutMs = 30000;
// A file held open by a reader, a scanner or an editor: short waits first,
// since our own readers hold it for well under a millisecond, then for up
// to about ten seconds, so a busy machine never makes a write give up.
constexpr int kBusyRetries = 400;

// What tells one version of the file from the next without reading it.
struct FileStamp {
    std::uint64_t size = 0;
    std::uint64_t written = 0;
    bool known = false;
    bool operator==(const FileStamp&) const = default;
};

struct OpenBatch {
    cfg::Session session;
    std::string path; // full path, fixed at open
    FileStamp opened; // the file as it was read at open
};

// The open batches of this process, by the id kept in the caller's context.
// A context is only a key: a stale or never-opened one finds nothing and
// reads the defaults.
struct BatchRegistry {
    SRWLOCK lock = SRWLOCK_INIT;
    std::uint32_t nextId = 1;
    std::map<std::uint32_t, std::unique_ptr<OpenBatch>> batches;
};

BatchRegistry g_batches;

class RegistryLock {
public:
    RegistryLock() { AcquireSRWLockExclusive(&g_batches.lock); }
    ~RegistryLock() { ReleaseSRWLockExclusive(&g_batches.lock); }
    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;
};

// Under RegistryLock.
OpenBatch* FindBatch(const tw::CfgHandle* ctx) {
    if (!ctx || ctx->words[0] != kContextMagic)
        return nullptr;
    auto it = g_batches.batches.find(ctx->words[1]);
    return it == g_batches.batches.end() ? nullptr : it->second.get();
}

std::unique_ptr<OpenBatch> TakeBatch(tw::CfgHandle* ctx) {
    std::unique_ptr<OpenBatch> batch;
    RegistryLock lock;
    if (ctx && ctx->words[0] == kContextMagic) {
        auto it = g_batches.batches.find(ctx->words[1]);
        if (it != g_batches.batches.end()) {
            batch = std::move(it->second);
            g_batches.batches.erase(it);
        }
    }
    if (ctx)
        std::memset(ctx, 0, sizeof *ctx);
    return batch;
}

bool SourcePath(tw::HostValue source, std::string& fullPath) {
    const auto* config = reinterpret_cast<const host::ConfigSource*>(source);
    if (!config || !std::memchr(config->path, 0, sizeof config->path) || !config->path[0])
        return false;
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(config->path, sizeof full, full, nullptr);
    if (n == 0 || n >= sizeof full)
        return false;
    fullPath = full;
    return true;
}

bool IsBusyError(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_ACCESS_DENIED;
}

// False once about ten seconds have gone by.
bool WaitToRetry(int attempt) {
    if (attempt >= kBusyRetries)
        return false;
    Sleep(attempt < 10 ? 1 : 25);
    return true;
}

enum class ReadResult { Ok, Missing, Failed };

// A file that stayed busy through a whole wait is taken as held (an editor or a
// backup that keeps it open without sharing): later opens of it try once without
// waiting, until one gets through, so a start's dozens of batches do not wait
// ten seconds each.
struct HeldFile {
    SRWLOCK lock = SRWLOCK_INIT;
    std::string path;
};

HeldFile g_held;

bool IsHeld(const std::string& path) {
    AcquireSRWLockShared(&g_held.lock);
    const bool held = !g_held.path.empty() && g_held.path == path;
    ReleaseSRWLockShared(&g_held.lock);
    return held;
}

void MarkHeld(const std::string& path, bool held) {
    if (IsHeld(path) == held)
        return;
    AcquireSRWLockExclusive(&g_held.lock);
    if (held)
        g_held.path = path;
    else if (g_held.path == path)
        g_held.path.clear();
    ReleaseSRWLockExclusive(&g_held.lock);
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

FileStamp StampOf(std::uint64_t size, const FILETIME& written) {
    FileStamp stamp;
    stamp.size = size;
    stamp.written = (std::uint64_t{written.dwHighDateTime} << 32) | written.dwLowDateTime;
    stamp.known = true;
    return stamp;
}

FileStamp CurrentStamp(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return {};
    return StampOf((std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow,
                   data.ftLastWriteTime);
}

ReadResult ReadWholeFile(const std::string& path, std::string& text, FileStamp* stamp = nullptr) {
    text.clear();
    HANDLE file = INVALID_HANDLE_VALUE;
    const bool wasHeld = IsHeld(path);
    for (int attempt = 0;; ++attempt) {
        // Sharing delete too, so a writer can replace the file while we read.
        file = CreateFileA(path.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            break;
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return ReadResult::Missing;
        // A folder in the file's place refuses as a busy file does, but for good.
        if (!IsBusyError(error) || IsFolder(path))
            return ReadResult::Failed;
        if (wasHeld || !WaitToRetry(attempt)) {
            MarkHeld(path, true);
            return ReadResult::Failed;
        }
    }
    MarkHeld(path, false);
    ReadResult result = ReadResult::Failed;
    LARGE_INTEGER size{};
    BY_HANDLE_FILE_INFORMATION info = {};
    if (stamp != nullptr && GetFileInformationByHandle(file, &info))
        *stamp = StampOf((std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow,
                         info.ftLastWriteTime);
    if (GetFileSizeEx(file, &size) && size.QuadPart <= kMaxFileSize) {
        text.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD total = 0;
        while (total < text.size()) {
            DWORD got = 0;
            if (!ReadFile(file, text.data() + total, static_cast<DWORD>(text.size() - total), &got,
                          nullptr) ||
                got == 0)
                break;
            total += got;
        }
        if (total == text.size())
            result = ReadResult::Ok;
    }
    CloseHandle(file);
    if (result != ReadResult::Ok)
        text.clear();
    return result;
}

// Serialises commits to one file across threads and processes: a named
// mutex per file (its full path, lower-cased, hashed).
class FileLock {
public:
    explicit FileLock(const std::string& fullPath) {
        std::string lower = fullPath;
        CharLowerBuffA(lower.data(), static_cast<DWORD>(lower.size()));
        std::uint64_t hash = 1469598103934665603ULL; // FNV-1a
        for (unsigned char c : lower)
            hash = (hash ^ c) * 1099511628211ULL;
        char name[64];
        std::snprintf(name, sizeof name, "Local\\TorvaneCfg.%016llX",
                      static_cast<unsigned long long>(hash));
        mutex_ = CreateMutexA(nullptr, FALSE, name);
        if (!mutex_)
            return;
        // An owner that died mid-commit left the old file intact (the
        // replace is atomic), so an abandoned lock is safe to take.
        DWORD wait = WaitForSingleObject(mutex_, kLockTimeoutMs);
        held_ = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
    }
    ~FileLock() {
        if (held_)
            ReleaseMutex(mutex_);
        if (mutex_)
            CloseHandle(mutex_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return held_; }

private:
    HANDLE mutex_ = nullptr;
    bool held_ = false;
};

bool WriteWholeFile(const char* path, const std::string& text) {
    HANDLE file =
        CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    DWORD total = 0;
    while (ok && total < text.size()) {
        DWORD put = 0;
        ok = WriteFile(file, text.data() + total, static_cast<DWORD>(text.size() - total), &put,
                       nullptr) &&
             put > 0;
        total += put;
    }
    ok = ok && FlushFileBuffers(file);
    return CloseHandle(file) && ok;
}

// Writes a new file beside the old one, then swaps it in with one rename:
// a reader, a crash or a full disk leaves either the old file or the new.
// The new file has one name per configuration, taken under the file's lock:
// one left by a process killed before its swap is overwritten by the next
// write, so no such files pile up beside the configuration.
bool ReplaceFileAtomically(const std::string& path, const std::string& text) {
    const std::size_t slash = path.find_last_of("\\/");
    const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    const std::string temp = path.substr(0, nameAt) + "~tw" + path.substr(nameAt) + ".tmp";
    if (temp.size() >= MAX_PATH)
        return false;
    bool ok = WriteWholeFile(temp.c_str(), text);
    for (int attempt = 0; ok; ++attempt) {
        if (MoveFileExA(temp.c_str(), path.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        ok = IsBusyError(GetLastError()) && WaitToRetry(attempt);
    }
    DeleteFileA(temp.c_str());
    return false;
}

bool Commit(const OpenBatch& batch) {
    if (batch.session.changes.empty())
        return true;
    // Values that were all stored already, in a file nobody has touched
    // since: nothing to write, and no need to take the lock to know it.
    if (cfg::SessionChangesNothing(batch.session) && batch.opened.known &&
        CurrentStamp(batch.path) == batch.opened)
        return true;
    FileLock lock(batch.path);
    if (!lock.Held())
        return false;
    std::string current;
    ReadResult read = ReadWholeFile(batch.path, current);
    if (read == ReadResult::Failed)
        return false; // never replace a file we could not read
    std::string text = cfg::CommitText(batch.session, current);
    if (read == ReadResult::Ok && text == current)
        return true;
    // A user who made the file read-only wants it left alone; a rename over
    // it would not ask.
    DWORD attributes = GetFileAttributesA(batch.path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return false;
    return ReplaceFileAtomically(batch.path, text);
}

// The file as last parsed: a start opens the same file for dozens of short
// batches in a row, and parsing it is most of what an open costs.
struct ParsedFile {
    SRWLOCK lock = SRWLOCK_INIT;
    std::string path;
    FileStamp stamp;
    cfg::Document doc;
};

ParsedFile g_parsed;

bool CachedDocument(const std::string& path, FileStamp& stamp, cfg::Document& doc) {
    const FileStamp now = CurrentStamp(path);
    if (!now.known)
        return false;
    AcquireSRWLockShared(&g_parsed.lock);
    const bool same = g_parsed.stamp.known && g_parsed.stamp == now && g_parsed.path == path;
    if (same)
        doc = g_parsed.doc;
    ReleaseSRWLockShared(&g_parsed.lock);
    if (same)
        stamp = now;
    return same;
}

void KeepDocument(const std::string& path, const FileStamp& stamp, const cfg::Document& doc) {
    AcquireSRWLockExclusive(&g_parsed.lock);
    g_parsed.path = path;
    g_parsed.stamp = stamp;
    g_parsed.doc = doc;
    ReleaseSRWLockExclusive(&g_parsed.lock);
}

BOOL Open(tw::HostValue source, tw::CfgHandle* ctx, bool writable) {
    if (!ctx)
        return FALSE;
    TakeBatch(ctx); // a context reopened without a close
    auto batch = std::make_unique<OpenBatch>();
    if (!SourcePath(source, batch->path))
        return FALSE;
    cfg::Document doc;
    if (!CachedDocument(batch->path, batch->opened, doc)) {
        std::string text;
        const ReadResult read = ReadWholeFile(batch->path, text, &batch->opened);
        if (read == ReadResult::Failed)
            return FALSE;
        doc = cfg::ParseDocument(text);
        if (read == ReadResult::Ok && batch->opened.known)
            KeepDocument(batch->path, batch->opened, doc);
    }
    batch->session = cfg::OpenSession(std::move(doc), writable);
    RegistryLock lock;
    std::uint32_t id = g_batches.nextId++;
    if (id == 0)
        id = g_batches.nextId++;
    g_batches.batches[id] = std::move(batch);
    ctx->words[0] = kContextMagic;
    ctx->words[1] = id;
    ctx->words[2] = writable ? 1 : 0;
    return TRUE;
}

// The stored text of `key` in the selected section, copied out under the lock.
std::optional<std::string> Lookup(const char* key, const tw::CfgHandle* ctx) {
    if (!key)
        return std::nullopt;
    RegistryLock lock;
    OpenBatch* batch = FindBatch(ctx);
    if (!batch)
        return std::nullopt;
    auto found = cfg::SessionValue(batch->session, key);
    if (!found)
        return std::nullopt;
    return std::string(*found);
}

// The stored value of `key` as `parse` reads it; nothing when it is missing,
// malformed, or anything on the way fails.
template <typename Parse>
auto ReadValue(const char* key, const tw::CfgHandle* ctx, Parse parse) noexcept
    -> decltype(parse(std::string_view())) {
    try {
        if (auto text = Lookup(key, ctx))
            return parse(*text);
    } catch (...) {
    }
    return std::nullopt;
}

void Store(const char* key, const std::string& value, tw::CfgHandle* ctx) {
    if (!key)
        return;
    std::string section;
    {
        RegistryLock lock;
        OpenBatch* batch = FindBatch(ctx);
        if (!batch || !cfg::SessionSet(batch->session, key, value))
            return;
        section = batch->session.section;
    }
    hostlog::ConfigWrite(section.c_str(), key, value.c_str());
}

// The fields both font records have.
template <typename Font>
void CopyFont(const cfg::FontValue& v, Font& font) {
    std::memset(font.face, 0, sizeof font.face);
    std::memcpy(font.face, v.face.data(),
                v.face.size() < sizeof font.face ? v.face.size() : sizeof font.face - 1);
    font.size = v.size;
    font.weight = v.weight;
    font.italic = v.italic;
    font.charset = v.charset;
    font.flags = v.flags;
}

} // namespace

// No exception leaves an export: a failure reads as the default, or as a
// write that did not happen.

ST_API BOOL __stdcall OpenCFGr(tw::HostValue source, tw::CfgHandle* ctx) {
    try {
        return Open(source, ctx, false);
    } catch (...) {
        return FALSE;
    }
}

ST_API void __stdcall CloseCFGr(tw::CfgHandle* ctx) {
    try {
        TakeBatch(ctx);
    } catch (...) {
    }
}

ST_API BOOL __stdcall OpenCFGw(tw::HostValue source, tw::CfgHandle* ctx) {
    try {
        return Open(source, ctx, true);
    } catch (...) {
        return FALSE;
    }
}

ST_API BOOL __stdcall CloseCFGw(tw::HostValue, int, tw::CfgHandle* ctx) {
    try {
        std::unique_ptr<OpenBatch> batch = TakeBatch(ctx);
        return batch && batch->session.writable && Commit(*batch);
    } catch (...) {
        return FALSE;
    }
}

ST_API BOOL __stdcall FindSection(const char* name, BOOL create, tw::CfgHandle* ctx) {
    try {
        RegistryLock lock;
        OpenBatch* batch = FindBatch(ctx);
        return batch && name && cfg::SelectSection(batch->session, name, create != FALSE);
    } catch (...) {
        return FALSE;
    }
}

ST_API int __stdcall GetCFGInt(const char* key, int defaultValue, tw::CfgHandle* ctx) {
    return ReadValue(key, ctx, cfg::ParseInt).value_or(defaultValue);
}

ST_API int __stdcall GetCFGBool(const char* key, int defaultValue, tw::CfgHandle* ctx) {
    const auto v = ReadValue(key, ctx, cfg::ParseBool);
    return v ? (*v ? 1 : 0) : defaultValue;
}

ST_API DWORD __stdcall GetCFGHex(const char* key, DWORD defaultValue, tw::CfgHandle* ctx) {
    return ReadValue(key, ctx, cfg::ParseHex).value_or(defaultValue);
}

ST_API void __stdcall GetCFGString(const char* key, const char* defaultValue, char* buffer,
                                   int bufferSize, tw::CfgHandle* ctx) {
    try {
        const auto text = Lookup(key, ctx);
        cfg::CopyText(text ? *text : std::string_view(defaultValue ? defaultValue : ""), buffer,
                      bufferSize);
    } catch (...) {
        cfg::CopyText("", buffer, bufferSize);
    }
}

// The handle word stays: it belongs to whoever made a font from the record.
ST_API void __stdcall GetCFGFont(const char* key, tw::HostFont* font, tw::CfgHandle* ctx) {
    if (!font)
        return;
    if (const auto v = ReadValue(key, ctx, cfg::ParseFont))
        CopyFont(*v, *font);
}

ST_API void __stdcall GetCFGFontEx(const char* key, tw::HostFontEx* font, tw::CfgHandle* ctx) {
    if (!font)
        return;
    if (const auto v = ReadValue(key, ctx, cfg::ParseFont)) {
        CopyFont(*v, *font);
        font->color = v->color;
        font->shadow = v->shadow;
        font->shadowColor = v->shadowColor;
    }
}

ST_API void __stdcall GetCFGRect(const char* key, RECT* rect, tw::CfgHandle* ctx) {
    if (!rect)
        return;
    if (const auto v = ReadValue(key, ctx, cfg::ParseRect))
        *rect = RECT{v->left, v->top, v->right, v->bottom};
}

ST_API void __stdcall GetCFGPoint(const char* key, POINT* point, tw::CfgHandle* ctx) {
    if (!point)
        return;
    if (const auto v = ReadValue(key, ctx, cfg::ParsePoint))
        *point = POINT{v->x, v->y};
}

ST_API void __stdcall SetCFGInt(const char* key, int value, tw::CfgHandle* ctx) {
    try {
        Store(key, cfg::FormatInt(value), ctx);
    } catch (...) {
    }
}

ST_API void __stdcall SetCFGHex(const char* key, DWORD value, tw::CfgHandle* ctx) {
    try {
        Store(key, cfg::FormatHex(value), ctx);
    } catch (...) {
    }
}

ST_API void __stdcall SetCFGString(const char* key, const char* value, tw::CfgHandle* ctx) {
    try {
        Store(key, value ? value : "", ctx);
    } catch (...) {
    }
}

ST_API void __stdcall CheckInt(int* value, int minValue, int maxValue, int replacement) {
    if (value && (*value < minValue || *value > maxValue))
        *value = replacement;
}
