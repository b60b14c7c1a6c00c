// The alarm book shared by the window thread, the ringing dialog thread and
// the import thread. Run under ThreadSanitizer by the *Threads* suites.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "alarms/alarm_book.h"
#include "alarms/alarm_time.h"
#include "config/config_names.h"
#include "fakes/fake_alarm_sound.h"
#include "fakes/fake_config.h"

namespace tw {
namespace {

// Message boxes come from both threads.
class SharedMessages : public MessagePort {
public:
    // The import test hands this port to ImportAlarms and ToggleAlarm on two threads, so the count
    // changes only under lock_.
    void ShowPluginMessage(const char*) override {
        std::lock_guard<std::mutex> guard(lock_);
        ++shown_;
    }
    int Shown() {
        std::lock_guard<std::mutex> guard(lock_);
        return shown_;
    }

private:
    std::mutex lock_;
    int shown_ = 0;
};

// Alarm n is set to 07:0n, from 07:00 for alarm 0 to 07:09 for alarm 9, so no alarm is a duplicate
// of another. Even numbers have no message and odd ones do, which brings both kinds of ring into
// the race.
void SetUpAlarms(AlarmBook& book, fakes::FakeConfig& cfg, MessagePort& messages) {
    RestoreRingState(book.board.entries, true);
    for (int n = 0; n < kAlarmCount; ++n)
        ApplyAlarmSetup(book, n, true, FormatAlarmTime(7, n), n % 2 == 0 ? "" : "Подъём", cfg,
                        messages);
}

// The sound plays exactly while something rings: checked under the lock,
// where the sound is switched.
bool SoundFollowsRings(AlarmBook& book, const fakes::FakeAlarmSound& sound) {
    AlarmBookLock locked(book);
    return sound.playing == AnyAlarmRinging(locked.Entries());
}

TEST(AlarmBookThreads, TheDialogsOkRacesTheSchedulerTicks) {
    for (int round = 0; round < 20; ++round) {
        AlarmBook book;
        fakes::FakeConfig cfg;
        SharedMessages messages;
        fakes::FakeAlarmSound sound;
        SetUpAlarms(book, cfg, messages);

        std::atomic<bool> ticking{true};
        std::thread dialog([&] {
            while (ticking) {
                // The OK path asks for speech even when nothing rings, so the expectation also
                // holds on passes that find the book quiet.
                const RingActions done = StopAlarmsAndSpeak(book, sound);
                EXPECT_TRUE(done.speak);
                std::this_thread::yield();
            }
        });
        bool followed = true;
        // Minutes 0 to 9 each have one alarm due; minutes 10 and 11 let the last ring end.
        for (int minute = 0; minute < 12; ++minute) {
            for (int second = 0; second < 30; ++second) {
                CheckAlarms(book, sound, 7, minute, round % 2 == 0);
                followed = followed && SoundFollowsRings(book, sound);
                // The bell is settled at seconds 0, 7, 14, 21 and 28, while the dialog thread may
                // be stopping the ring it stands for.
                if (second % 7 == 0) {
                    BellChange change = SettleBellIcon(book);
                    NoteBellIcon(book, change, true);
                }
            }
        }
        // The flag has to fall before the join, or the dialog thread would loop on and the join
        // would not return.
        ticking = false;
        dialog.join();
        EXPECT_TRUE(followed);
        EXPECT_TRUE(SoundFollowsRings(book, sound));
        StopAlarms(book, sound);
        EXPECT_FALSE(sound.playing);
    }
}

TEST(AlarmBookThreads, AnImportRacesTheMenuAndTheFace) {
    AlarmBook book;
    fakes::FakeConfig cfg;
    SharedMessages messages;
    fakes::FakeAlarmSound sound;
    SetUpAlarms(book, cfg, messages);

    std::thread import([&] {
        // Pass 13 yields ALARM3=0, TIME3=8:13 and MESSAGE4=Импорт 13. The times run from 8:0 to
        // 8:39, all well formed.
        for (int i = 0; i < 40; ++i) {
            const std::string file = "ALARM" + std::to_string(i % 10) + "=" +
                                     std::to_string(i % 3 == 0) + "\nTIME" +
                                     std::to_string(i % 10) + "=8:" + std::to_string(i) +
                                     "\nMESSAGE4=Импорт " + std::to_string(i) + "\n";
            ImportAlarms(book, ParseAlarmFile(file), cfg, messages);
        }
    });
    // The checked minute, i % 40, covers the same 8:00 to 8:39 that the imports set, so rings can
    // start while entries change.
    for (int i = 0; i < 200; ++i) {
        ToggleAlarm(book, i % 10, cfg, messages);
        if (i % 50 == 0)
            ClearAlarm(book, 9, cfg, messages);
        (void)AnyAlarmUsable(book);
        CheckAlarms(book, sound, 8, i % 40, false);
        StopIfRinging(book, sound);
    }
    import.join();

    // The store holds what the entries hold: the last decision was the last write.
    AlarmBookLock locked(book);
    for (int n = 0; n < kAlarmCount; ++n) {
        const Alarm& a = locked.Entries()[n];
        EXPECT_EQ(cfg.Get(kPluginName, AlarmSwitchKey(n)), a.enabled ? "1" : "0") << n;
        EXPECT_EQ(cfg.Get(kPluginName, AlarmTimeKey(n)), a.timeBuffer) << n;
        EXPECT_EQ(cfg.Get(kPluginName, AlarmMessageKey(n)), a.messageBuffer) << n;
    }
    // Every time set or imported here is well formed, so a message would mean that a mixed or
    // half-written text had been parsed.
    EXPECT_EQ(messages.Shown(), 0);
}

} // namespace
} // namespace tw
