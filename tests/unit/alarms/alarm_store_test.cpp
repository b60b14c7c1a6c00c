/*
 * Checks what saving, toggling, clearing and the setup dialog do to the alarms in memory and to
 * their stored keys. A test puts raw texts into the buffers and then saves; the save parses them,
 * writes the cleaned texts back to both the buffers and the store, reports malformed times and
 * decides which alarms are usable. That last decision compares the alarms with each other, so a
 * change to one can release or block another. The fakes record the writes and messages, which lets
 * the tests count them as well as read the final values.
 */
#include <gtest/gtest.h>

#include <string>

#include "alarms/alarm_book.h"
#include "alarms/alarm_time.h"
#include "config/config_names.h"
#include "fakes/fake_alarm_sound.h"
#include "fakes/fake_config.h"
#include "fakes/fake_messages.h"

namespace tw {
namespace {

// Type only fills the buffers, as raw input; nothing is parsed, stored or marked usable until
// Save. The entries are reached without the book's lock, which is enough here because each test
// runs on one thread.
struct Store {
    AlarmBook book;
    fakes::FakeConfig cfg;
    fakes::FakeMessages messages;

    Alarm& operator[](int n) { return book.board.entries[n]; }
    void Type(int n, const std::string& time, const std::string& message = "") {
        CopyToAlarmBuffer((*this)[n].timeBuffer, time);
        CopyToAlarmBuffer((*this)[n].messageBuffer, message);
    }
    void Save() { SaveAlarms(book, cfg, messages); }
    std::string Stored(const std::string& key) const {
        // An absent key has to differ from one stored empty, since an erased time is written as ""
        // and not removed.
        return cfg.Get(kPluginName, key).value_or("<none>");
    }
};

TEST(SaveAlarms, WritesThirtyKeysInOrderThenTheMessages) {
    Store s;
    s.Type(2, "7:5", "  Подъём ");
    s.Type(4, "1845");
    s[6].enabled = false;
    s.Type(6, "1845");
    s.Save();
    const auto& writes = s.cfg.Writes();
    ASSERT_EQ(writes.size(), 30u);
    // Each key is written in a transaction of its own.
    EXPECT_EQ(s.cfg.WriteTransactions(), 30);
    // Alarm n owns writes 3n to 3n + 2: alarm 2, for instance, has its switch at 6, its time at 7
    // and its message at 8.
    for (int n = 0; n < kAlarmCount; ++n) {
        EXPECT_EQ(writes[3 * n].key, AlarmSwitchKey(n));
        EXPECT_EQ(writes[3 * n + 1].key, AlarmTimeKey(n));
        EXPECT_EQ(writes[3 * n + 2].key, AlarmMessageKey(n));
    }
    EXPECT_EQ(s.Stored("Alarm 2 Time (24H Format)"), "07:05");
    EXPECT_EQ(s.Stored("Message 2"), "Подъём");
    EXPECT_STREQ(s[2].timeBuffer, "07:05");
    EXPECT_STREQ(s[2].messageBuffer, "Подъём");
    // Enabled and malformed: erased and reported; disabled: kept as typed.
    EXPECT_EQ(s.Stored("Alarm 4 Time (24H Format)"), "");
    EXPECT_TRUE(s[4].unusable);
    EXPECT_EQ(s.Stored("Alarm 6 Time (24H Format)"), "1845");
    EXPECT_EQ(s.Stored("Play Alarm 6"), "0");
    EXPECT_FALSE(s[6].unusable);
    // The message quotes the time as typed, so the text has to be taken before the buffer is
    // erased. The disabled alarm 6 holds the same text and is not reported.
    EXPECT_EQ(s.messages.shown, std::vector<std::string>{MalformedTimeMessage(4, "1845")});
    EXPECT_FALSE(s.cfg.InTransaction());
}

TEST(SaveAlarms, TheLowerNumberedOfTwoEqualTimesRings) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> times;
        std::vector<int> disabled;
        // The numbers left usable after the save. Alarms without a time are unusable, so those a
        // case does not set drop out by themselves.
        std::vector<int> usable;
    } cases[] = {
        {"two at seven", {{2, "07:00"}, {7, "07:00"}}, {}, {2}},
        {"written differently", {{2, "7:0"}, {7, "07:00"}}, {}, {2}},
        {"three", {{1, "6:30"}, {5, "06:30"}, {9, "6:30"}}, {}, {1}},
        {"two pairs", {{0, "5:00"}, {3, "6:00"}, {4, "5:00"}, {8, "6:00"}}, {}, {0, 3}},
        {"all different", {{0, "5:00"}, {1, "5:01"}}, {}, {0, 1}},
        {"a malformed one erased", {{0, "700"}, {1, "7:00"}}, {}, {1}},
        // The switch plays no part: a disabled lower alarm holds the time.
        {"lower one disabled", {{2, "07:00"}, {7, "07:00"}}, {2}, {2}},
        // Disabled alarms keep malformed texts, and equal ones count too.
        {"equal malformed texts", {{0, "700"}, {1, "700"}}, {0, 1}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store s;
        for (const auto& [n, time] : c.times)
            s.Type(n, time);
        for (int n : c.disabled)
            s[n].enabled = false;
        // The save comes after both the times and the switches are in place, because it reads the
        // switch to decide whether a malformed time is erased or kept.
        s.Save();
        std::vector<int> usable;
        for (int n = 0; n < kAlarmCount; ++n) {
            if (!s[n].unusable)
                usable.push_back(n);
        }
        EXPECT_EQ(usable, c.usable);
    }
}

TEST(SaveAlarms, ADuplicateIsReleasedWhenTheOtherChanges) {
    Store s;
    s.Type(2, "07:00");
    s.Type(7, "07:00");
    s.Save();
    EXPECT_TRUE(s[7].unusable);
    // Moving alarm 2 to 07:05 frees 07:00, so alarm 7 becomes usable though it was not edited: the
    // duplicates are worked out again over all alarms.
    ApplyAlarmSetup(s.book, 2, true, "07:05", "", s.cfg, s.messages);
    EXPECT_FALSE(s[2].unusable);
    EXPECT_FALSE(s[7].unusable);
    // And the same when the lower one is cleared.
    s.Type(3, "8:00");
    s.Type(5, "8:00");
    s.Save();
    EXPECT_TRUE(s[5].unusable);
    ClearAlarm(s.book, 3, s.cfg, s.messages);
    // The cleared alarm is unusable for want of a time, not as a duplicate, and so no longer holds
    // 8:00 against alarm 5.
    EXPECT_TRUE(s[3].unusable);
    EXPECT_FALSE(s[5].unusable);
    EXPECT_TRUE(s.messages.shown.empty());
}

TEST(ToggleAlarm, FlipsAndWritesOnlyTheSwitch) {
    Store s;
    s.Type(3, "7:30");
    s[3].enabled = false;
    s.Save();
    // The save above has made its own writes, so the toggles are measured from this count.
    const std::size_t before = s.cfg.Writes().size();
    ToggleAlarm(s.book, 3, s.cfg, s.messages);
    ASSERT_EQ(s.cfg.Writes().size(), before + 1);
    EXPECT_EQ(s.cfg.Writes().back().key, "Play Alarm 3");
    EXPECT_EQ(s.cfg.Writes().back().value, "1");
    EXPECT_TRUE(s[3].enabled);
    // The toggle leaves the parsed time alone, so the alarm can ring without another save.
    EXPECT_EQ(s[3].timeText, "07:30");
    ToggleAlarm(s.book, 3, s.cfg, s.messages);
    EXPECT_FALSE(s[3].enabled);
    EXPECT_EQ(s.Stored("Play Alarm 3"), "0");
    EXPECT_EQ(s.cfg.Writes().size(), before + 2);
    EXPECT_TRUE(s.messages.shown.empty());
}

TEST(ToggleAlarm, SwitchedOnAKeptMalformedTimeIsToldAndErased) {
    // Switched off, a malformed time stays as typed (and its hour and
    // minute 0:0); switched on, it is checked as the setup dialog checks it.
    Store s;
    s.Type(3, "1845");
    s[3].enabled = false;
    s.Save();
    EXPECT_EQ(s[3].timeText, "1845");
    const std::size_t before = s.cfg.Writes().size();
    ToggleAlarm(s.book, 3, s.cfg, s.messages);
    // Two writes this time: the switch, and the time key that is now emptied.
    ASSERT_EQ(s.cfg.Writes().size(), before + 2);
    EXPECT_EQ(s.Stored("Play Alarm 3"), "1");
    EXPECT_EQ(s.Stored("Alarm 3 Time (24H Format)"), "");
    EXPECT_EQ(s.messages.shown, std::vector<std::string>{MalformedTimeMessage(3, "1845")});
    EXPECT_TRUE(s[3].enabled);
    EXPECT_TRUE(s[3].unusable);
    EXPECT_EQ(s[3].timeText, "");
    EXPECT_STREQ(s[3].timeBuffer, "");
    // Nothing rings at midnight, and no alarm is left for the test command.
    fakes::FakeAlarmSound sound;
    // The hour and minute of the malformed time are 0:0, so without the unusable mark this alarm
    // would ring at midnight.
    EXPECT_FALSE(CheckAlarms(s.book, sound, 0, 0, false).startSound);
    EXPECT_FALSE(AnyAlarmRinging(s.book));
    EXPECT_FALSE(AnyAlarmUsable(s.book));
    // Off again, nothing more is said.
    ToggleAlarm(s.book, 3, s.cfg, s.messages);
    EXPECT_EQ(s.Stored("Play Alarm 3"), "0");
    // The time was erased at the first toggle, so there is nothing malformed left to report and
    // the count stays at one.
    EXPECT_EQ(s.messages.shown.size(), 1u);
}

TEST(ClearAlarm, EmptiesBothTextsAndKeepsTheSwitch) {
    // Both switch positions are tried because clearing must keep either one: an alarm that was on
    // stays on, though without a time it cannot ring.
    for (bool enabled : {true, false}) {
        Store s;
        s.Type(4, "6:15", "Таблетки");
        s[4].enabled = enabled;
        s.Save();
        // Shows that the alarm was usable before the clear, whether switched on or off, so the
        // false below is the clear's doing.
        EXPECT_TRUE(AnyAlarmUsable(s.book));
        ClearAlarm(s.book, 4, s.cfg, s.messages);
        EXPECT_EQ(s[4].enabled, enabled);
        EXPECT_TRUE(s[4].unusable);
        EXPECT_EQ(s[4].timeText, "");
        EXPECT_EQ(s[4].messageText, "");
        EXPECT_EQ(s.Stored("Alarm 4 Time (24H Format)"), "");
        EXPECT_EQ(s.Stored("Message 4"), "");
        EXPECT_EQ(s.Stored("Play Alarm 4"), enabled ? "1" : "0");
        EXPECT_FALSE(AnyAlarmUsable(s.book));
    }
}

TEST(ApplyAlarmSetup, TakesTheDialogsTextsAndReportsAMalformedTime) {
    // Each edit field gives at most 260 characters.
    const std::string long7(300, '7');
    struct Case {
        bool enabled;
        std::string typed;
        std::string stored;
        std::string reportedAs; // empty: no message
    } cases[] = {
        {true, "6:0", "06:00", ""},
        {true, "0600", "", "0600"},
        {false, "0600", "0600", ""},
        {true, long7 + ":1", "", long7.substr(0, 260)},
    };
    // In the last case 300 sevens and ":1" make 302 characters. The cut to 260 drops the colon, so
    // the time is malformed and is reported as 260 sevens.
    for (const Case& c : cases) {
        Store s;
        ApplyAlarmSetup(s.book, 1, c.enabled, c.typed, std::string(300, 'm'), s.cfg, s.messages);
        EXPECT_EQ(s.Stored("Alarm 1 Time (24H Format)"), c.stored);
        // The dialog's limit is one character below the 261 that an imported message may keep.
        EXPECT_EQ(s.Stored("Message 1"), std::string(260, 'm'));
        if (c.reportedAs.empty())
            EXPECT_TRUE(s.messages.shown.empty());
        else
            EXPECT_EQ(s.messages.shown,
                      std::vector<std::string>{MalformedTimeMessage(1, c.reportedAs)});
    }
}

} // namespace
} // namespace tw
