// The ring state machine: when an alarm starts and stops ringing, and what
// the adapters must then do (sound, dialog, bell icon, speech), as values.
#pragma once

#include <cstdint>
#include <string>

#include "alarms/alarm.h"

namespace tw {

// The tray record's tip holds 64 bytes with the zero.
constexpr std::size_t kBellTipLength = 63;

// Everything the alarm threads share: the entries with their ring state and
// the bell tray icon's state. Guarded by AlarmBook (alarm_book.h).
struct AlarmBoard {
    AlarmList entries;
    std::uint32_t rings = 0;      // counts the rings that asked for the bell icon
    std::uint32_t bellWanted = 0; // the ring whose bell icon should be in the tray; 0: none
    std::uint32_t bellShown = 0;  // the ring whose bell icon the tray holds; 0: none
    std::string bellTip;          // the tip of the wanted icon
};

// What one decision asks of the adapters, in this order.
struct RingActions {
    bool stopSound = false;  // StopWave
    bool speak = false;      // StartTalkTask (no chime, speech) unless a talk task runs
    bool startSound = false; // PlayWaveOrEmbedded (kKeyAlarmWaveFile, "ALARM", looping, async)
    bool showDialog = false; // ShowAlarmDialog (dialogAlarm, dialogText)
    int dialogAlarm = -1;
    std::string dialogText;
    bool holdSpeech = false; // talkedThisSlot: no scheduled speech in this minute
    bool holdChime = false;  // chimedThisHour: no chime in this hour
    bool settleBell = false; // the bell icon is due to change: SettleBellIcon on the window thread
    bool wasRinging = false; // StopIfRinging: something was ringing and is stopped now
};

// One check of alarm n at hour24:minute, exactly in the order of a single
// alarm's rules: the end of its ring stops every ring. A ring ends with its
// minute also when its alarm has been switched off, emptied or made a
// duplicate while it rang.
RingActions CheckAlarm(AlarmBoard& board, int n, int hour24, int minute, bool voiceLoaded);

// One scheduler tick: the ten checks, every ring that has outlived its
// minute ended before any alarm starts, so an alarm whose minute has just
// begun is not silenced by the end of another's ring. When a ring starts,
// the ended ones ask for no speech and no dialog.
RingActions CheckAlarms(AlarmBoard& board, int hour24, int minute, bool voiceLoaded);

// Every ringing alarm stops and is silenced for its minute; the bell goes.
RingActions StopAlarms(AlarmBoard& board);

// StopAlarms, then speak the time.
RingActions StopAlarmsAndSpeak(AlarmBoard& board);

// StopAlarms when something rings; wasRinging says whether it did.
RingActions StopIfRinging(AlarmBoard& board);

// Some alarm is ringing now.
bool AnyAlarmRinging(const AlarmList& alarms);

// For each of the ten alarms: not ringing, and silenced for the current minute.
void SilenceAlarms(AlarmList& alarms);

// How the tray must change so that it shows the wanted bell icon.
struct BellChange {
    bool remove = false; // trayDelete with the bell record
    bool add = false;    // fill the record with `tip`, trayAdd it
    std::uint32_t ring = 0;
    std::string tip;
};

BellChange SettleBellIcon(const AlarmBoard& board);

// After the tray calls of `change`; `accepted` is trayAdd's answer. A
// refused icon is not asked for again.
void NoteBellIcon(AlarmBoard& board, const BellChange& change, bool accepted);

// The bell icon is no longer wanted (a click on it, or the stop).
void DropBellIcon(AlarmBoard& board);

} // namespace tw
