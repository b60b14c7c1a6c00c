#include "alarms/alarm_import_win.h"

#include <cstdint>
#include <optional>

#include "alarms/alarm_file.h"
#include "config/config_port_win.h"
#include "base/plugin_message_win.h"
#include "st_api.h"
#include "base/plugin_messages.h"

namespace tw {

namespace {

// Whatever could be read before a failure; the file is small text. None
// when the file cannot be opened at all.
std::optional<std::string> ReadWhatCanBeRead(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::string bytes;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
}

std::optional<AlarmFileStamp> StampOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    AlarmFileStamp stamp;
    stamp.size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    stamp.writeTime = (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                      data.ftLastWriteTime.dwLowDateTime;
    return stamp;
}

// A read-only file loses the attribute first; if it still cannot go (held
// open by another program), it gets the attribute back.
bool DeleteImported(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    const bool readOnly =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    if (readOnly)
        SetFileAttributesA(path.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
    if (DeleteFileA(path.c_str()))
        return true;
    if (readOnly)
        SetFileAttributesA(path.c_str(), attributes);
    return false;
}

} // namespace

DWORD WINAPI ImportAlarmFile(void* param) {
    auto& job = *static_cast<AlarmImportJob*>(param);
    if (!job.path.empty() && ::FileExists(job.path.c_str()) != FALSE) {
        job.importing->store(true);
        const std::optional<AlarmFileStamp> stamp = StampOf(job.path);
        if (!stamp || AlarmFileDue(job.kept, *stamp)) {
            // A file that cannot be opened now (another program still writing
            // it) is left for the next look; nothing was read, nothing is saved.
            if (const std::optional<std::string> bytes = ReadWhatCanBeRead(job.path)) {
                // Consumed once, also when reading failed part-way.
                const bool deleted = DeleteImported(job.path);
                if (stamp)
                    NoteAlarmFileImported(job.kept, *stamp, deleted);
                HostConfigPort config(job.host->configSource);
                HostMessagePort messages(*job.host);
                ImportAlarms(*job.book, ParseAlarmFile(*bytes), config, messages);
            }
        }
    } else {
        ForgetAlarmFile(job.kept);
    }
    job.importing->store(false);
    PostMessageA(job.clock, MSG_ALARM_IMPORT_DONE, 0, 0);
    return 0;
}

} // namespace tw
