// The one record the alarm threads share: the window thread (scheduler,
// menu, setup dialog, face), the import thread and the ringing dialog
// thread. Every function here takes the lock for the length of one decision
// and never holds it across a message box, a tray call or a thread start.
#pragma once

#include <mutex>
#include <string_view>

#include "alarms/alarm.h"
#include "alarms/alarm_file.h"
#include "alarms/alarm_ringing.h"
#include "config/config_port.h"
#include "base/message_port.h"

namespace tw {

// The looping alarm sound. It is started and stopped under the book's lock,
// so the sound's state always follows the ring state, whichever thread
// stops a ring. Neither call may wait for a window.
class AlarmSoundPort {
public:
    virtual ~AlarmSoundPort() = default;
    virtual void StartAlarmSound() = 0; // PlayWaveOrEmbedded, looping, asynchronous
    virtual void StopAlarmSound() = 0;  // StopWave
};

struct AlarmBook {
    std::mutex lock;      // the board
    std::mutex storeLock; // saves and switch writes reach the store in the order decided
    AlarmBoard board;
};

// Scoped access to the board, for readers such as the face and the menu.
class AlarmBookLock {
public:
    explicit AlarmBookLock(AlarmBook& book) : guard_(book.lock), board_(book.board) {}
    AlarmBoard& operator*() const { return board_; }
    AlarmBoard* operator->() const { return &board_; }
    AlarmList& Entries() const { return board_.entries; }

private:
    std::lock_guard<std::mutex> guard_;
    AlarmBoard& board_;
};

// The ring machine under the lock (alarm_ringing.h); the sound is handled
// here, the rest of the answer is for the caller. settleBell asks for
// SettleBellIcon on the window thread: a ringing dialog thread posts it.
RingActions CheckAlarms(AlarmBook& book, AlarmSoundPort& sound, int hour24, int minute,
                        bool voiceLoaded);
RingActions StopAlarms(AlarmBook& book, AlarmSoundPort& sound);
RingActions StopAlarmsAndSpeak(AlarmBook& book, AlarmSoundPort& sound);
RingActions StopIfRinging(AlarmBook& book, AlarmSoundPort& sound);
bool AnyAlarmRinging(AlarmBook& book);
bool AnyAlarmUsable(AlarmBook& book);

// The stop: every alarm silenced, and the bell no longer wanted.
void SilenceAlarms(AlarmBook& book);

// Window thread only: the tray change to make now, and its outcome after.
BellChange SettleBellIcon(AlarmBook& book);
void NoteBellIcon(AlarmBook& book, const BellChange& change, bool accepted);
// The left button released on a tray icon.
BellChange DropBellIcon(AlarmBook& book);

// SaveAlarms: prepared under the lock, written in order, messages last.
void SaveAlarms(AlarmBook& book, ConfigPort& cfg, MessagePort& messages);

// The menu's switch of alarm n, written at once (FlipAlarm): switched on, a
// malformed time kept while it was off is erased, stored and told.
void ToggleAlarm(AlarmBook& book, int n, ConfigPort& cfg, MessagePort& messages);

// The menu's delete: both texts of alarm n emptied, then SaveAlarms.
void ClearAlarm(AlarmBook& book, int n, ConfigPort& cfg, MessagePort& messages);

// The setup dialog's "&OK": the switch and the two texts as typed (each
// cut to 260 characters), then SaveAlarms.
void ApplyAlarmSetup(AlarmBook& book, int n, bool enabled, std::string_view time,
                     std::string_view message, ConfigPort& cfg, MessagePort& messages);

// The import thread, once the file is read: its changes, then SaveAlarms.
void ImportAlarms(AlarmBook& book, const AlarmFileChanges& changes, ConfigPort& cfg,
                  MessagePort& messages);

} // namespace tw
