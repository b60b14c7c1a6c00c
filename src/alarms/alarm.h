// The ten alarm entries and their storage in the plugin's section.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_port.h"
#include "base/message_port.h"
#include "base/fixed_text.h"

namespace tw {

constexpr int kAlarmCount = 10;
constexpr int kAlarmTextSize = kFixedTextSize; // the fixed text buffer, by the alarms' name

struct Alarm {
    bool enabled = true; // "Play Alarm " n
    bool unusable = true;
    bool ringing = false;
    bool silenced = false;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::string timeText;         // as shown and stored
    std::string messageText;      // without outer blanks
    FixedText timeBuffer = {};    // as typed, loaded or imported
    FixedText messageBuffer = {}; // as typed, loaded or imported
};

using AlarmList = std::array<Alarm, kAlarmCount>;

// "Play Alarm n", "Alarm n Time (24H Format)", "Message n".
std::string AlarmSwitchKey(int n);
std::string AlarmTimeKey(int n);
std::string AlarmMessageKey(int n);

// Zero-filled, then at most `limit` (and never more than 261) bytes of text.
void CopyToAlarmBuffer(FixedText& buffer, std::string_view text,
                       std::size_t limit = kAlarmTextSize - 1);

// The three keys of every alarm, in the order of the load.
void ReadAlarms(AlarmList& alarms, ConfigPort& cfg);

// After kKeyAlarmPlaying: an alarm that was not ringing at the last stop must
// not ring again in the current minute.
void RestoreRingState(AlarmList& alarms, bool alarmPlaying);

// One save worked out on the entries: the thirty writes in their order and
// the messages for malformed times of enabled alarms. It is carried out
// apart, so a thread that shares the entries never waits for the store or
// for a message box.
struct AlarmSave {
    struct Write {
        std::string key;
        std::string value;
        bool isSwitch = false; // written with WriteBoolSetting, value "1" or "0"
    };
    std::vector<Write> writes;
    std::vector<std::string> messages;
};

// Parses all ten entries (errors reported for enabled ones), stores the
// texts back into their buffers and marks every time that a lower-numbered
// alarm has already as unusable.
AlarmSave PrepareAlarmSave(AlarmList& alarms);

// The writes, each in a transaction of its own.
void WriteAlarmSave(const AlarmSave& save, ConfigPort& cfg);
void ShowAlarmSaveMessages(const AlarmSave& save, MessagePort& messages);

// The writes, then the messages.
void CarryOutAlarmSave(const AlarmSave& save, ConfigPort& cfg, MessagePort& messages);

// Both at once, for the loader (no other thread runs yet).
void SaveAlarms(AlarmList& alarms, ConfigPort& cfg, MessagePort& messages);

// The menu's switch of one alarm, as it is to be stored and told.
struct AlarmFlip {
    bool enabled = false;    // the new switch, for WriteBoolSetting
    bool timeErased = false; // the time key is to be written empty
    std::string message;     // the malformed time's message box, or empty
};

// Flips the switch of alarm n. Switched on, a time kept as typed while the
// alarm was off is checked as the setup dialog checks it: a malformed one
// is erased and reported, and the alarm cannot ring (it would otherwise
// ring at 00:00, its hour and minute never having been read). Nothing else
// is parsed again.
AlarmFlip FlipAlarm(AlarmList& alarms, int n);

// Empties both texts of alarm n (its switch stays); SaveAlarms follows.
void EmptyAlarm(AlarmList& alarms, int n);

// At least one entry can ring (the menu offers the alarm test only then).
bool AnyAlarmUsable(const AlarmList& alarms);

// The alarm icon is shown while some alarm is switched on and has a time.
bool AnyAlarmArmed(const AlarmList& alarms);

} // namespace tw
