// Any bytes as the alarm import file. An import touches only the thirty keys
// of the ten alarms, leaves every alarm the file does not name as it was,
// and keeps every text within its 262-byte buffer.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "alarms/alarm.h"
#include "alarms/alarm_file.h"

namespace {

void Require(bool ok) {
    if (!ok)
        std::abort();
}

// The thirty keys in the order of a save.
const std::vector<std::string>& AlarmKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int n = 0; n < tw::kAlarmCount; ++n) {
            k.push_back(tw::AlarmSwitchKey(n));
            k.push_back(tw::AlarmTimeKey(n));
            k.push_back(tw::AlarmMessageKey(n));
        }
        return k;
    }();
    return keys;
}

bool Terminated(const char (&buffer)[tw::kAlarmTextSize]) {
    return std::memchr(buffer, '\0', sizeof buffer) != nullptr;
}

} // namespace

tw::AlarmList Before() {
    tw::AlarmList alarms;
    for (int n = 0; n < tw::kAlarmCount; ++n) {
        tw::CopyToAlarmBuffer(alarms[n].timeBuffer, "12:3" + std::to_string(n));
        tw::CopyToAlarmBuffer(alarms[n].messageBuffer, "before");
        alarms[n].enabled = n % 2 == 0;
    }
    return alarms;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const tw::AlarmFileChanges changes = tw::ParseAlarmFile(bytes);
    for (const tw::AlarmFileEntry& e : changes) {
        Require(!e.time || e.time->size() <= tw::kAlarmTextSize - 1);
        Require(!e.message || e.message->size() <= tw::kAlarmTextSize - 1);
    }

    static const tw::AlarmSave reference = [] {
        tw::AlarmList untouched = Before();
        return tw::PrepareAlarmSave(untouched);
    }();
    tw::AlarmList alarms = Before();
    tw::ApplyAlarmFile(alarms, changes);
    const tw::AlarmSave save = tw::PrepareAlarmSave(alarms);

    // Exactly the thirty alarm keys, each once.
    Require(save.writes.size() == AlarmKeys().size());
    for (std::size_t k = 0; k < save.writes.size(); ++k) {
        Require(save.writes[k].key == AlarmKeys()[k]);
        Require(save.writes[k].value.size() <= tw::kAlarmTextSize - 1);
    }
    for (int n = 0; n < tw::kAlarmCount; ++n) {
        const tw::Alarm& a = alarms[n];
        Require(Terminated(a.timeBuffer) && Terminated(a.messageBuffer));
        Require(a.unusable || a.timeText.size() == 5 || !a.enabled);
        const tw::AlarmFileEntry& e = changes[n];
        if (e.enabled || e.time || e.message)
            continue;
        for (int k = 3 * n; k < 3 * n + 3; ++k)
            Require(save.writes[k].value == reference.writes[k].value);
    }
    return 0;
}
