#include "alarms/alarm_import_win.h"

#include "alarms/alarm_file.h"
#include "config/config_port_win.h"
#include "frame/plugin_message_win.h"
#include "st_api.h"
#include "window/plugin_messages.h"

namespace tw {

namespace {

// Whatever could be read before a failure; the file is small text.
std::string ReadWhatCanBeRead(const std::string& path) {
    std::string bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
}

} // namespace

DWORD WINAPI ImportAlarmFile(void* param) {
    auto& job = *static_cast<AlarmImportJob*>(param);
    if (!job.path.empty() && ::FileExists(job.path.c_str()) != FALSE) {
        job.importing->store(true);
        const std::string bytes = ReadWhatCanBeRead(job.path);
        // Consumed once, also when reading failed part-way.
        DeleteFileA(job.path.c_str());
        HostConfigPort config(job.host->configSource);
        HostMessagePort messages(*job.host);
        ImportAlarms(*job.book, ParseAlarmFile(bytes), config, messages);
    }
    job.importing->store(false);
    PostMessageA(job.clock, MSG_ALARM_IMPORT_DONE, 0, 0);
    return 0;
}

} // namespace tw
