// The host log's one file. Each line goes out in a single WriteFile under a
// lock, so lines of several threads never mix; nothing is buffered, so a
// reader sees every line as soon as it is written. Callers hand over texts in
// the system's code page; the file is UTF-8, for the terminals and editors
// authors read it with.
#include "host_log.h"

#include <cstring>

namespace {

SRWLOCK logLock = SRWLOCK_INIT;
HANDLE logFile = INVALID_HANDLE_VALUE;

// A text of the system's code page in UTF-8; kept as it is when it does not
// convert, so nothing of an event is lost.
std::string Utf8Of(const std::string& text) {
    if (text.empty()) {
        return text;
    }
    const int size = static_cast<int>(text.size());
    const int wide = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    if (wide <= 0) {
        return text;
    }
    std::wstring buffer(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, buffer.data(), wide);
    const int narrow =
        WideCharToMultiByte(CP_UTF8, 0, buffer.data(), wide, nullptr, 0, nullptr, nullptr);
    if (narrow <= 0) {
        return text;
    }
    std::string out(static_cast<size_t>(narrow), '\0');
    WideCharToMultiByte(CP_UTF8, 0, buffer.data(), wide, out.data(), narrow, nullptr, nullptr);
    return out;
}

} // namespace

ST_API BOOL __stdcall HostLogOpen(const char* path) {
    if (path == nullptr || path[0] == '\0') {
        return FALSE;
    }
    const HANDLE file =
        CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    AcquireSRWLockExclusive(&logLock);
    const HANDLE old = logFile;
    logFile = file;
    ReleaseSRWLockExclusive(&logLock);
    if (old != INVALID_HANDLE_VALUE) {
        CloseHandle(old);
    }
    return file != INVALID_HANDLE_VALUE;
}

ST_API void __stdcall HostLogClose() {
    AcquireSRWLockExclusive(&logLock);
    const HANDLE old = logFile;
    logFile = INVALID_HANDLE_VALUE;
    ReleaseSRWLockExclusive(&logLock);
    if (old != INVALID_HANDLE_VALUE) {
        CloseHandle(old);
    }
}

ST_API void __stdcall HostLogWrite(const char* line) {
    if (line == nullptr) {
        return;
    }
    SYSTEMTIME now;
    GetLocalTime(&now);
    char head[40];
    const int headLength =
        std::snprintf(head, sizeof head, "%02u:%02u:%02u.%03u #%04lx ", now.wHour, now.wMinute,
                      now.wSecond, now.wMilliseconds, GetCurrentThreadId());
    std::string text(head, headLength > 0 ? static_cast<size_t>(headLength) : 0);
    // A line break inside would split the event: show it as the log's escapes do.
    for (const char* p = line; *p != '\0'; ++p) {
        switch (*p) {
            case '\r': text += "\\r"; break;
            case '\n': text += "\\n"; break;
            default: text += *p;
        }
    }
    text = Utf8Of(text) + "\r\n";
    AcquireSRWLockExclusive(&logLock);
    if (logFile != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(logFile, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
    ReleaseSRWLockExclusive(&logLock);
}
