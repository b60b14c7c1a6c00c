// The alarm import file "Alarms.plc": lines of key=value that set the
// switches, times and messages of the ten alarms.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "alarms/alarm.h"

namespace tw {

// What the file says about one alarm; a key it does not name stays empty.
struct AlarmFileEntry {
    std::optional<bool> enabled;        // "ALARMn": on for the value "1" only
    std::optional<std::string> time;    // "TIMEn", at most 261 characters
    std::optional<std::string> message; // "MESSAGEn", at most 261 characters
};

using AlarmFileChanges = std::array<AlarmFileEntry, kAlarmCount>;

// One line without its end (LF, or CR LF); a later line overrides.
void ReadAlarmFileLine(std::string_view line, AlarmFileChanges& changes);

// The whole file's bytes, as they are on disk.
AlarmFileChanges ParseAlarmFile(std::string_view bytes);

// Into the entries' switches and buffers; SaveAlarms parses and stores them.
void ApplyAlarmFile(AlarmList& alarms, const AlarmFileChanges& changes);

// The file's size and last write time, as the system tells them.
struct AlarmFileStamp {
    std::uint64_t size = 0;
    std::uint64_t writeTime = 0;
    bool operator==(const AlarmFileStamp&) const = default;
};

// A file that could not be deleted after its import (read-only, or held
// open by another program): it is known by its stamp, so it is imported
// once and again only when it has changed, not once a minute.
struct KeptAlarmFile {
    bool kept = false;
    AlarmFileStamp stamp;
};

// The file with this stamp is to be imported.
bool AlarmFileDue(const KeptAlarmFile& kept, const AlarmFileStamp& stamp);

// After an import of the file with this stamp.
void NoteAlarmFileImported(KeptAlarmFile& kept, const AlarmFileStamp& stamp, bool deleted);

// No file: the next one is new.
void ForgetAlarmFile(KeptAlarmFile& kept);

} // namespace tw
