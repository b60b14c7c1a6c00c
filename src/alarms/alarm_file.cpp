/*
 * Turns the text of the alarm import file into optional changes per alarm, then copies those
 * present into the alarm list. ParseAlarmFile cuts the text into lines and ReadAlarmFileLine fills
 * one field of one entry, or ignores the line. A field no line named stays unset, and
 * ApplyAlarmFile leaves that part of the alarm alone. The last three functions keep the stamp by
 * which a file still on disk is known as already imported.
 */
#include "alarms/alarm_file.h"

#include "base/text_helpers.h"

namespace tw {

namespace {

std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

// "TIME3" with prefix "TIME" gives 3; anything else (no digit, two digits,
// "TIME03") gives -1.
int AlarmNumber(std::string_view key, std::string_view prefix) {
    // The digit becomes an array index without another check, so kAlarmCount must be at least 10.
    if (key.size() != prefix.size() + 1 || key.substr(0, prefix.size()) != prefix)
        return -1;
    const char digit = key.back();
    return digit >= '0' && digit <= '9' ? digit - '0' : -1;
}

// Leaves one byte of kAlarmTextSize for the closing zero.
std::string Cut(std::string_view value) {
    return std::string(value.substr(0, kAlarmTextSize - 1));
}

} // namespace

void ReadAlarmFileLine(std::string_view line, AlarmFileChanges& changes) {
    // Only the first '=' splits: "MESSAGE1=a=b" gives the message "a=b".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return;
    const std::string key = UpperAscii(TrimSpaces(line.substr(0, equals)));
    const std::string_view value = TrimSpaces(line.substr(equals + 1));
    int n = AlarmNumber(key, "ALARM");
    if (n >= 0) {
        // Any other value, even an empty one, is stored as false and so switches the alarm off.
        changes[n].enabled = value == "1";
        return;
    }
    n = AlarmNumber(key, "TIME");
    if (n >= 0) {
        changes[n].time = Cut(value);
        return;
    }
    n = AlarmNumber(key, "MESSAGE");
    if (n >= 0)
        changes[n].message = Cut(value);
}

AlarmFileChanges ParseAlarmFile(std::string_view bytes) {
    AlarmFileChanges changes;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        // Without the npos case, end + 1 would wrap to 0 and the last line would be read forever.
        bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ReadAlarmFileLine(line, changes);
    }
    return changes;
}

void ApplyAlarmFile(AlarmList& alarms, const AlarmFileChanges& changes) {
    for (int n = 0; n < kAlarmCount; ++n) {
        const AlarmFileEntry& change = changes[n];
        Alarm& a = alarms[n];
        // Tests whether a value is present, so a stored false is applied too.
        if (change.enabled)
            a.enabled = *change.enabled;
        if (change.time)
            CopyToAlarmBuffer(a.timeBuffer, *change.time);
        if (change.message)
            CopyToAlarmBuffer(a.messageBuffer, *change.message);
    }
}

bool AlarmFileDue(const KeptAlarmFile& kept, const AlarmFileStamp& stamp) {
    return !kept.kept || !(kept.stamp == stamp);
}

void NoteAlarmFileImported(KeptAlarmFile& kept, const AlarmFileStamp& stamp, bool deleted) {
    // After a deletion the stamp no longer counts: the next file is due even if its stamp is
    // equal.
    kept.kept = !deleted;
    kept.stamp = stamp;
}

void ForgetAlarmFile(KeptAlarmFile& kept) {
    kept.kept = false;
}

} // namespace tw
