#include "alarms/alarm.h"

#include <cstring>

#include "config/config_names.h"
#include "config/setting_writers.h"

namespace tw {

namespace {

void CopyToBuffer(char (&buffer)[kAlarmTextSize], const std::string& text) {
    std::memset(buffer, 0, sizeof buffer);
    std::size_t n = text.size() < kAlarmTextSize - 1 ? text.size() : kAlarmTextSize - 1;
    std::memcpy(buffer, text.data(), n);
}

} // namespace

std::string AlarmSwitchKey(int n) {
    return "Play Alarm " + std::to_string(n);
}

std::string AlarmTimeKey(int n) {
    return "Alarm " + std::to_string(n) + " Time (24H Format)";
}

std::string AlarmMessageKey(int n) {
    return "Message " + std::to_string(n);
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

void NormaliseAlarmsAsTyped(AlarmList& alarms) {
    for (Alarm& a : alarms) {
        a.timeText = a.timeBuffer;
        a.messageText = a.messageBuffer;
        a.unusable = a.timeText.empty();
    }
}

void SaveAlarms(AlarmList& alarms, ConfigPort& cfg, MessagePort&) {
    NormaliseAlarmsAsTyped(alarms);
    for (int n = 0; n < kAlarmCount; ++n) {
        Alarm& a = alarms[n];
        WriteBoolSetting(cfg, kPluginName, AlarmSwitchKey(n).c_str(), a.enabled);
        CopyToBuffer(a.timeBuffer, a.timeText);
        WriteTextSetting(cfg, kPluginName, AlarmTimeKey(n).c_str(), a.timeBuffer);
        CopyToBuffer(a.messageBuffer, a.messageText);
        WriteTextSetting(cfg, kPluginName, AlarmMessageKey(n).c_str(), a.messageBuffer);
    }
}

} // namespace tw
