// The ten alarm entries and their storage in the plugin's section.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "config/config_port.h"
#include "config/message_port.h"

namespace tw {

constexpr int kAlarmCount = 10;
constexpr int kAlarmTextSize = 262; // at most 261 characters and the zero

struct Alarm {
    bool enabled = true; // "Play Alarm " n
    bool unusable = true;
    bool ringing = false;
    bool silenced = false;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::string timeText;                    // as shown and stored
    std::string messageText;                 // without outer blanks
    char timeBuffer[kAlarmTextSize] = {};    // as typed, loaded or imported
    char messageBuffer[kAlarmTextSize] = {}; // as typed, loaded or imported
};

using AlarmList = std::array<Alarm, kAlarmCount>;

// "Play Alarm n", "Alarm n Time (24H Format)", "Message n".
std::string AlarmSwitchKey(int n);
std::string AlarmTimeKey(int n);
std::string AlarmMessageKey(int n);

// The three keys of every alarm, in the order of the load.
void ReadAlarms(AlarmList& alarms, ConfigPort& cfg);

// After "AlarmPlaying": an alarm that was not ringing at the last stop must
// not ring again in the current minute.
void RestoreRingState(AlarmList& alarms, bool alarmPlaying);

// Until the time parser exists, the texts are taken as typed: no check, no
// message, and an empty time is the only unusable one.
void NormaliseAlarmsAsTyped(AlarmList& alarms);

// Normalises every entry and writes its three keys, each in a transaction of
// its own (thirty writes).
void SaveAlarms(AlarmList& alarms, ConfigPort& cfg, MessagePort& messages);

} // namespace tw
