#include "alarms/alarm.h"

#include <cstring>
#include <iterator>

#include "alarms/alarm_time.h"
#include "config/config_names.h"
#include "config/key_names.h"
#include "config/setting_writers.h"

namespace tw {

// n is an alarm's index, 0 to kAlarmCount - 1: one key of each kind per alarm.
static_assert(std::size(kKeyAlarmSwitch) == kAlarmCount &&
              std::size(kKeyAlarmTime) == kAlarmCount &&
              std::size(kKeyAlarmMessage) == kAlarmCount);

std::string AlarmSwitchKey(int n) {
    return kKeyAlarmSwitch[n];
}

std::string AlarmTimeKey(int n) {
    return kKeyAlarmTime[n];
}

std::string AlarmMessageKey(int n) {
    return kKeyAlarmMessage[n];
}

void CopyToAlarmBuffer(FixedText& buffer, std::string_view text, std::size_t limit) {
    std::memset(buffer, 0, sizeof buffer);
    std::size_t n = text.size();
    if (n > limit)
        n = limit;
    if (n > kAlarmTextSize - 1)
        n = kAlarmTextSize - 1;
    if (n > 0)
        std::memcpy(buffer, text.data(), n);
}

void ReadAlarms(AlarmList& alarms, ConfigPort& cfg) {
    for (int n = 0; n < kAlarmCount; ++n) {
        Alarm& a = alarms[n];
        a.enabled = cfg.ReadBool(AlarmSwitchKey(n).c_str(), true);
        cfg.ReadString(AlarmTimeKey(n).c_str(), a.timeBuffer, kAlarmTextSize);
        cfg.ReadString(AlarmMessageKey(n).c_str(), a.messageBuffer, kAlarmTextSize);
    }
}

void RestoreRingState(AlarmList& alarms, bool alarmPlaying) {
    for (Alarm& a : alarms) {
        a.ringing = false;
        a.silenced = !alarmPlaying;
    }
}

AlarmSave PrepareAlarmSave(AlarmList& alarms) {
    AlarmSave save;
    for (int n = 0; n < kAlarmCount; ++n) {
        Alarm& a = alarms[n];
        std::string message = ParseAlarmTime(a.enabled, n, a);
        if (!message.empty())
            save.messages.push_back(std::move(message));
        save.writes.push_back({AlarmSwitchKey(n), a.enabled ? "1" : "0", true});
        CopyToAlarmBuffer(a.timeBuffer, a.timeText);
        save.writes.push_back({AlarmTimeKey(n), a.timeBuffer, false});
        CopyToAlarmBuffer(a.messageBuffer, a.messageText);
        save.writes.push_back({AlarmMessageKey(n), a.messageBuffer, false});
    }
    // The lower-numbered of two alarms with the same time is the one that rings.
    for (int k = kAlarmCount - 1; k >= 1; --k) {
        for (int j = k - 1; j >= 0; --j) {
            if (alarms[k].timeText == alarms[j].timeText)
                alarms[k].unusable = true;
        }
    }
    return save;
}

void WriteAlarmSave(const AlarmSave& save, ConfigPort& cfg) {
    for (const AlarmSave::Write& w : save.writes) {
        if (w.isSwitch)
            WriteBoolSetting(cfg, kPluginName, w.key.c_str(), w.value == "1");
        else
            WriteTextSetting(cfg, kPluginName, w.key.c_str(), w.value.c_str());
    }
}

void ShowAlarmSaveMessages(const AlarmSave& save, MessagePort& messages) {
    for (const std::string& text : save.messages)
        messages.ShowPluginMessage(text.c_str());
}

void CarryOutAlarmSave(const AlarmSave& save, ConfigPort& cfg, MessagePort& messages) {
    WriteAlarmSave(save, cfg);
    ShowAlarmSaveMessages(save, messages);
}

void SaveAlarms(AlarmList& alarms, ConfigPort& cfg, MessagePort& messages) {
    CarryOutAlarmSave(PrepareAlarmSave(alarms), cfg, messages);
}

AlarmFlip FlipAlarm(AlarmList& alarms, int n) {
    Alarm& a = alarms[n];
    a.enabled = !a.enabled;
    AlarmFlip flip;
    flip.enabled = a.enabled;
    if (a.enabled && MalformedAlarmTime(a.timeText)) {
        flip.message = ParseAlarmTime(true, n, a);
        CopyToAlarmBuffer(a.timeBuffer, a.timeText);
        flip.timeErased = true;
    }
    return flip;
}

void EmptyAlarm(AlarmList& alarms, int n) {
    Alarm& a = alarms[n];
    CopyToAlarmBuffer(a.timeBuffer, {});
    CopyToAlarmBuffer(a.messageBuffer, {});
    a.timeText.clear();
}

bool AnyAlarmUsable(const AlarmList& alarms) {
    for (const Alarm& a : alarms) {
        if (!a.unusable)
            return true;
    }
    return false;
}

bool AnyAlarmArmed(const AlarmList& alarms) {
    for (const Alarm& a : alarms) {
        if (a.enabled && !a.unusable)
            return true;
    }
    return false;
}

} // namespace tw
