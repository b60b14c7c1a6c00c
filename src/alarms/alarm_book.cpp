#include "alarms/alarm_book.h"

#include "config/config_names.h"
#include "config/setting_writers.h"

namespace tw {

namespace {

// Called with the lock held: the sound follows the decision at once.
RingActions Sounded(RingActions actions, AlarmSoundPort& sound) {
    if (actions.stopSound)
        sound.StopAlarmSound();
    if (actions.startSound)
        sound.StartAlarmSound();
    return actions;
}

// An edit of the entries, then the save, both in the store's order.
template <typename Edit>
void EditAndSave(AlarmBook& book, ConfigPort& cfg, MessagePort& messages, Edit edit) {
    AlarmSave save;
    {
        std::lock_guard<std::mutex> store(book.storeLock);
        {
            std::lock_guard<std::mutex> guard(book.lock);
            edit(book.board.entries);
            save = PrepareAlarmSave(book.board.entries);
        }
        WriteAlarmSave(save, cfg);
    }
    ShowAlarmSaveMessages(save, messages);
}

} // namespace

RingActions CheckAlarms(AlarmBook& book, AlarmSoundPort& sound, int hour24, int minute,
                        bool voiceLoaded) {
    std::lock_guard<std::mutex> guard(book.lock);
    return Sounded(CheckAlarms(book.board, hour24, minute, voiceLoaded), sound);
}

RingActions StopAlarms(AlarmBook& book, AlarmSoundPort& sound) {
    std::lock_guard<std::mutex> guard(book.lock);
    return Sounded(StopAlarms(book.board), sound);
}

RingActions StopAlarmsAndSpeak(AlarmBook& book, AlarmSoundPort& sound) {
    std::lock_guard<std::mutex> guard(book.lock);
    return Sounded(StopAlarmsAndSpeak(book.board), sound);
}

RingActions StopIfRinging(AlarmBook& book, AlarmSoundPort& sound) {
    std::lock_guard<std::mutex> guard(book.lock);
    return Sounded(StopIfRinging(book.board), sound);
}

bool AnyAlarmRinging(AlarmBook& book) {
    std::lock_guard<std::mutex> guard(book.lock);
    return AnyAlarmRinging(book.board.entries);
}

bool AnyAlarmUsable(AlarmBook& book) {
    std::lock_guard<std::mutex> guard(book.lock);
    return AnyAlarmUsable(book.board.entries);
}

void SilenceAlarms(AlarmBook& book) {
    std::lock_guard<std::mutex> guard(book.lock);
    SilenceAlarms(book.board.entries);
    DropBellIcon(book.board);
}

BellChange SettleBellIcon(AlarmBook& book) {
    std::lock_guard<std::mutex> guard(book.lock);
    return SettleBellIcon(book.board);
}

void NoteBellIcon(AlarmBook& book, const BellChange& change, bool accepted) {
    std::lock_guard<std::mutex> guard(book.lock);
    NoteBellIcon(book.board, change, accepted);
}

BellChange DropBellIcon(AlarmBook& book) {
    std::lock_guard<std::mutex> guard(book.lock);
    DropBellIcon(book.board);
    return SettleBellIcon(book.board);
}

void SaveAlarms(AlarmBook& book, ConfigPort& cfg, MessagePort& messages) {
    EditAndSave(book, cfg, messages, [](AlarmList&) {});
}

void ToggleAlarm(AlarmBook& book, int n, ConfigPort& cfg, MessagePort& messages) {
    AlarmFlip flip;
    {
        std::lock_guard<std::mutex> store(book.storeLock);
        {
            std::lock_guard<std::mutex> guard(book.lock);
            flip = FlipAlarm(book.board.entries, n);
        }
        WriteBoolSetting(cfg, kPluginName, AlarmSwitchKey(n).c_str(), flip.enabled);
        if (flip.timeErased)
            WriteTextSetting(cfg, kPluginName, AlarmTimeKey(n).c_str(), "");
    }
    if (!flip.message.empty())
        messages.ShowPluginMessage(flip.message.c_str());
}

void ClearAlarm(AlarmBook& book, int n, ConfigPort& cfg, MessagePort& messages) {
    EditAndSave(book, cfg, messages, [n](AlarmList& alarms) { EmptyAlarm(alarms, n); });
}

void ApplyAlarmSetup(AlarmBook& book, int n, bool enabled, std::string_view time,
                     std::string_view message, ConfigPort& cfg, MessagePort& messages) {
    EditAndSave(book, cfg, messages, [&](AlarmList& alarms) {
        Alarm& a = alarms[n];
        a.enabled = enabled;
        CopyToAlarmBuffer(a.timeBuffer, time, kAlarmTextSize - 2);
        CopyToAlarmBuffer(a.messageBuffer, message, kAlarmTextSize - 2);
        a.timeText = a.timeBuffer;
    });
}

void ImportAlarms(AlarmBook& book, const AlarmFileChanges& changes, ConfigPort& cfg,
                  MessagePort& messages) {
    EditAndSave(book, cfg, messages, [&](AlarmList& alarms) { ApplyAlarmFile(alarms, changes); });
}

} // namespace tw
