// The ring machine driven like the scheduler and the adapters drive it,
// with every visible effect written to a log: "07:00 sound on".
#pragma once

#include <string>
#include <vector>

#include "alarms/alarm_book.h"
#include "alarms/alarm_time.h"
#include "fakes/fake_alarm_sound.h"
#include "fakes/fake_config.h"
#include "fakes/fake_messages.h"

namespace tw::testing {

struct RingRig {
    AlarmBook book;
    fakes::FakeAlarmSound sound;
    fakes::FakeConfig cfg;
    fakes::FakeMessages messages;
    bool voiceLoaded = false;
    bool trayAccepts = true;
    bool dialogOpen = false; // the ringing dialog thread runs
    std::vector<std::string> log;
    std::string now = "--:--";

    RingRig() { RestoreRingState(book.board.entries, true); }

    // Every alarm's switch and texts, saved as the setup dialog does.
    void Set(int n, const std::string& time, const std::string& message = "") {
        ApplyAlarmSetup(book, n, true, time, message, cfg, messages);
    }

    void Note(const std::string& what) { log.push_back(now + " " + what); }

    void Apply(const RingActions& a) {
        if (a.stopSound)
            Note("sound off");
        if (a.speak) {
            Note("speak");
            // The talk task plays its words synchronously, and a process
            // plays one sound at a time: the loop ends.
            sound.playing = false;
        }
        if (a.startSound)
            Note("sound on");
        if (a.showDialog && !dialogOpen) {
            dialogOpen = true;
            Note("dialog " + std::to_string(a.dialogAlarm) + " " + a.dialogText);
        }
        if (a.holdSpeech)
            Note("no speech");
        if (a.holdChime)
            Note("no chime");
        if (a.settleBell)
            SettleBell();
    }

    void SettleBell() {
        const BellChange change = SettleBellIcon(book);
        bool accepted = false;
        if (change.remove)
            Note("bell off");
        if (change.add) {
            accepted = trayAccepts;
            Note(accepted ? "bell " + change.tip : "bell refused");
        }
        NoteBellIcon(book, change, accepted);
    }

    // One scheduler tick's check.
    void Tick(int hour, int minute) {
        now = FormatAlarmTime(hour, minute);
        Apply(CheckAlarms(book, sound, hour, minute, voiceLoaded));
    }

    // Three ticks in the minute, as a scheduler does sixty.
    void Minute(int hour, int minute) {
        for (int second = 0; second < 3; ++second)
            Tick(hour, minute);
    }

    void Minutes(int hour, int fromMinute, int toMinute) {
        for (int m = fromMinute; m <= toMinute; ++m)
            Minute(hour, m);
    }

    void PressOk() {
        dialogOpen = false;
        Note("ok");
        Apply(StopAlarmsAndSpeak(book, sound));
    }
};

} // namespace tw::testing
