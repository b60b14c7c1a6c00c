// Sequences of edits, imports, rings and restarts against one configuration
// store: afterwards the store holds exactly the ten alarms the user set.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "alarms/alarm_book.h"
#include "config/config_names.h"
#include "config/loader_rig.h"
#include "fakes/fake_alarm_sound.h"

namespace tw {
namespace {

// What one user's program holds over several runs. The store, the messages and the sound last
// through a restart; the book is held by pointer so that a restart can replace it with a fresh
// one.
struct Life {
    fakes::FakeConfig cfg;
    fakes::FakeMessages messages;
    fakes::FakeAlarmSound sound;
    std::unique_ptr<AlarmBook> book = std::make_unique<AlarmBook>();

    // A stop and a start: the loader reads the alarms and saves them again.
    void Restart() {
        testing::LoaderRig rig;
        // The loader works on the rig's own store, so the configuration is copied in and, after
        // the load has saved its alarms, copied back. Without the second copy the loader's writes
        // would be lost to the next steps.
        rig.cfg = cfg;
        rig.Load();
        cfg = rig.cfg;
        // The load may show other messages as well; only those about a malformed alarm time count
        // towards a case's total.
        for (const std::string& shown : rig.messages.shown) {
            if (shown.starts_with("Неверное время Будильника "))
                messages.shown.push_back(shown);
        }
        // Only the entries come from the loader. The board's other state starts anew, as it would
        // in a new process.
        book = std::make_unique<AlarmBook>();
        book->board.entries = *rig.alarms;
    }

    // "switch|time|message" of alarm n, as the store holds it.
    std::string Stored(int n) const {
        // A missing key reads as "?", which keeps it apart from a key stored empty: an untouched
        // alarm is "1||", a never written one "?|?|?".
        return cfg.Get(kPluginName, AlarmSwitchKey(n)).value_or("?") + "|" +
               cfg.Get(kPluginName, AlarmTimeKey(n)).value_or("?") + "|" +
               cfg.Get(kPluginName, AlarmMessageKey(n)).value_or("?");
    }
};

using Step = std::function<void(Life&)>;

Step Edit(int n, bool on, std::string time, std::string message) {
    // The step runs long after Edit has returned, so it captures its arguments by value.
    return [=](Life& l) { ApplyAlarmSetup(*l.book, n, on, time, message, l.cfg, l.messages); };
}
Step Toggle(int n) {
    return [=](Life& l) { ToggleAlarm(*l.book, n, l.cfg, l.messages); };
}
Step Clear(int n) {
    return [=](Life& l) { ClearAlarm(*l.book, n, l.cfg, l.messages); };
}
Step Import(std::string file) {
    return [=](Life& l) { ImportAlarms(*l.book, ParseAlarmFile(file), l.cfg, l.messages); };
}
Step RingAndOk(int hour, int minute) {
    // The ring starts and is stopped within one step. It is there to show that ringing leaves the
    // stored alarms as they were.
    return [=](Life& l) {
        CheckAlarms(*l.book, l.sound, hour, minute, true);
        StopAlarmsAndSpeak(*l.book, l.sound);
    };
}
const Step kRestart = [](Life& l) { l.Restart(); };

// Two cases follow a malformed 1845. Switched on, alarm 5 loses the text with one message and ends
// as "1||m"; switched off, alarm 6 keeps it as "0|1845|m". When a later toggle switches alarm 6
// on, the text is erased and reported then, and the two restarts after it have nothing left to
// report.
TEST(AlarmSequences, TheStoreHoldsTheTenAlarmsTheUserSet) {
    const std::string z261(261, 'z');
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::pair<int, std::string>> expected; // the rest: "1||"
        int messages;
    } cases[] = {
        {"set, restart", {Edit(3, true, "7:30", " Подъём "), kRestart}, {{3, "1|07:30|Подъём"}}, 0},
        {"toggled off and on across restarts",
         {Edit(3, true, "7:30", "x"), Toggle(3), kRestart, Toggle(3), kRestart, kRestart},
         {{3, "1|07:30|x"}},
         0},
        {"imported, then restarted",
         {Import("ALARM2=0\r\nTIME2=6:0\r\nMESSAGE2= Зарядка \r\n"), kRestart},
         {{2, "0|06:00|Зарядка"}},
         0},
        {"two imports, a ring between",
         {Import("TIME1=8:00\n"), RingAndOk(8, 0), Import("time1 = 9:00\nmessage1=later\n"),
          kRestart},
         {{1, "1|09:00|later"}},
         0},
        {"a duplicate and its release",
         {Edit(2, true, "7:00", "a"), Edit(7, true, "07:00", "b"), kRestart,
          Edit(2, true, "7:05", "a"), kRestart},
         {{2, "1|07:05|a"}, {7, "1|07:00|b"}},
         0},
        {"cleared, the switch kept",
         {Edit(4, false, "5:00", "x"), kRestart, Clear(4), kRestart},
         {{4, "0||"}},
         0},
        {"malformed: erased when on, kept when off",
         {Edit(5, true, "1845", "m"), Edit(6, false, "1845", "m"), kRestart},
         {{5, "1||m"}, {6, "0|1845|m"}},
         1},
        {"a kept malformed time switched on is told and erased",
         {Edit(6, false, "1845", "m"), Toggle(6), kRestart, kRestart},
         {{6, "1||m"}},
         1},
        {"a long imported message is cut to 261",
         {Import("MESSAGE9=" + std::string(300, 'z') + "\n"), kRestart},
         {{9, "1||" + z261}},
         0},
        {"every alarm, then an import of some",
         {Edit(0, true, "0:0", "a"), Edit(1, true, "1:1", "b"), Edit(2, true, "2:2", "c"),
          Edit(3, true, "3:3", "d"), Edit(4, true, "4:4", "e"), Edit(5, true, "5:5", "f"),
          Edit(6, true, "6:6", "g"), Edit(7, true, "7:7", "h"), Edit(8, true, "8:8", "i"),
          Edit(9, true, "9:9", "j"), kRestart,
          Import("ALARM0=0\nTIME9=23:59\nMESSAGE5=\nALARM10=0\nTIME55=1:00\n"), kRestart},
         {{0, "0|00:00|a"},
          {1, "1|01:01|b"},
          {2, "1|02:02|c"},
          {3, "1|03:03|d"},
          {4, "1|04:04|e"},
          {5, "1|05:05|"},
          {6, "1|06:06|g"},
          {7, "1|07:07|h"},
          {8, "1|08:08|i"},
          {9, "1|23:59|j"}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Life life;
        // The first load writes the defaults for all ten alarms, so the steps begin from a
        // complete store, as they would after a first run.
        life.Restart();
        for (const Step& step : c.steps)
            step(life);
        // All ten alarms are compared, not just those a case names, so a step that touched a
        // neighbour would fail. In the last case this also shows that ALARM10 and TIME55 changed
        // neither alarm 1 nor alarm 5.
        for (int n = 0; n < kAlarmCount; ++n) {
            std::string expected = "1||";
            for (const auto& [k, text] : c.expected) {
                if (k == n)
                    expected = text;
            }
            EXPECT_EQ(life.Stored(n), expected) << n;
        }
        // Messages from the steps and from the restarts are counted together, so a fault reported
        // again at each load would show up here.
        EXPECT_EQ(static_cast<int>(life.messages.shown.size()), c.messages);
        // Nothing but the alarms' own keys was written for them.
        for (const auto& w : life.cfg.Writes())
            EXPECT_FALSE(w.key.starts_with("ALARM") || w.key.starts_with("TIME")) << w.key;
    }
}

} // namespace
} // namespace tw
