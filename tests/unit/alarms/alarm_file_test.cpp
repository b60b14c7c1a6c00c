/*
 * Checks how the text of an alarm file becomes changes to the ten alarms, and when such a file is
 * due for import. Parsing yields one entry per alarm whose optional fields tell which keys the
 * file gave; importing applies those entries to the book and stores every alarm. The due check is
 * a separate state machine: it compares a file's stamp with the one kept from the last import, so
 * the import has to be noted and a missing file has to be forgotten for the next answer to be
 * right.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "alarms/alarm_book.h"
#include "config/config_names.h"
#include "fakes/fake_config.h"
#include "fakes/fake_messages.h"

namespace tw {
namespace {

using namespace std::string_literals;

TEST(ParseAlarmFile, ReadsTheTenAlarmsKeys) {
    struct Case {
        const char* name;
        std::string file;
        int n;
        // An empty optional means that the file has no such key, while an empty string means a key
        // with no value, which erases the text. The cases write the latter as ""s, since {} would
        // give the former.
        std::optional<bool> enabled;
        std::optional<std::string> time, message;
    } cases[] = {
        {"three lines", "alarm3 = 1\r\nTIME3=6:0\r\n  Message3  =  Пора  \r\n", 3, true, "6:0",
         "Пора"},
        {"LF only", "ALARM5=1\nTIME5=7:15\nMESSAGE5=x", 5, true, "7:15", "x"},
        {"mixed ends, no last end", "aLaRm0=0\r\nTiMe0=1:2", 0, false, "1:2", {}},
        {"yes is off", "ALARM3=yes\n", 3, false, {}, {}},
        {"1 with blanks is on", "ALARM3 =  1  \n", 3, true, {}, {}},
        {"01 is off", "ALARM3=01\n", 3, false, {}, {}},
        {"the later line wins",
         "TIME4=1:00\nTIME4=2:00\nALARM4=1\nALARM4=0\n",
         4,
         false,
         "2:00",
         {}},
        {"the first = splits", "MESSAGE2=a=b\n", 2, {}, {}, "a=b"},
        {"an empty value", "TIME2=\nMESSAGE2=   \n", 2, {}, ""s, ""s},
        {"blank lines and comments", "\n\r\n; TIME1=5:00\nTIME1=5:00\n", 1, {}, "5:00", {}},
        {"a lone CR stays in the value", "MESSAGE6=a\rb\n", 6, {}, {}, "a\rb"},
        {"only blanks are trimmed", "MESSAGE6=\ta\t\n", 6, {}, {}, "\ta\t"},
        {"a CP1251 key letter is not folded", "\xD2IME1=5:00\nTIME1=6:00\n", 1, {}, "6:00", {}},
        {"a value cut to 261",
         "MESSAGE9=" + std::string(400, 'z') + "\n",
         9,
         {},
         {},
         std::string(261, 'z')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AlarmFileChanges changes = ParseAlarmFile(c.file);
        for (int n = 0; n < kAlarmCount; ++n) {
            const AlarmFileEntry& e = changes[n];
            if (n != c.n) {
                // The optionals are tested for holding a value, so a stray ALARM line that
                // switches an alarm off is caught as well as one that switches it on.
                EXPECT_FALSE(e.enabled || e.time || e.message) << n;
                continue;
            }
            EXPECT_EQ(e.enabled, c.enabled);
            EXPECT_EQ(e.time, c.time);
            EXPECT_EQ(e.message, c.message);
        }
    }
}

TEST(ParseAlarmFile, IgnoresEveryOtherLine) {
    // A key must be the exact word and one digit: 10, -1, 03 and a blank before the digit all
    // fail. The last text needs its s suffix, because a plain literal would end at its first zero
    // byte and leave nothing to parse.
    const std::string files[] = {
        "ALARM10=1\nTIME10=1:00\nMESSAGE-1=x\n",
        "ALARM03=1\nTIME00=1:00\nMESSAGE09=x\n",
        "ALARM=1\nTIME=1:00\nALARM 3=1\nALARMS=1\nALARM3\n1=ALARM3\n",
        "Play Alarm 3=1\nAlarm 3 Time (24H Format)=1:00\nMessage 3=x\nAlarmPlaying=1\n",
        "TIME3 1:00\nMESSAGE3: x\n",
        // Not text at all: zero bytes, control codes, high bytes.
        "\0\x01\xFF\xFE=\x1A\n\0TIME3=1:00\nTI\0ME3=1:00\n"s,
    };
    for (const std::string& file : files) {
        const AlarmFileChanges changes = ParseAlarmFile(file);
        for (const AlarmFileEntry& e : changes)
            EXPECT_FALSE(e.enabled || e.time || e.message) << file;
    }
}

TEST(ImportAlarms, AppliesTheFileAndStoresTheTenAlarms) {
    AlarmBook book;
    fakes::FakeConfig cfg;
    fakes::FakeMessages messages;
    // Alarm 3 starts switched off, so that finding it on afterwards proves the file's "alarm3 = 1"
    // was applied.
    book.board.entries[3].enabled = false;
    ImportAlarms(book,
                 ParseAlarmFile("alarm3 = 1\r\nTIME3=6:0\r\nMESSAGE3 = Пора вставать \r\n"
                                "TIME8=0630\n"),
                 cfg, messages);
    const Alarm& a = book.board.entries[3];
    EXPECT_TRUE(a.enabled);
    EXPECT_FALSE(a.unusable);
    EXPECT_EQ(a.hour, 6);
    EXPECT_EQ(a.minute, 0);
    EXPECT_EQ(cfg.Get(kPluginName, "Play Alarm 3"), "1");
    EXPECT_EQ(cfg.Get(kPluginName, "Alarm 3 Time (24H Format)"), "06:00");
    EXPECT_EQ(cfg.Get(kPluginName, "Message 3"), "Пора вставать");
    // Alarm 8 is enabled by default: its malformed time is reported and erased.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(cfg.Get(kPluginName, "Alarm 8 Time (24H Format)"), "");
    // Ten alarms with three keys each make 30 writes, although the file names only alarms 3 and 8.
    EXPECT_EQ(cfg.Writes().size(), 30u);
}

TEST(AlarmFileDue, AFileThatStaysIsImportedOnceAndAgainWhenItChanges) {
    // Each later stamp differs from the first in one field only, so a comparison that skipped
    // either field would miss a change.
    const AlarmFileStamp file{40, 1000}, longer{52, 1000}, rewritten{40, 2000};
    // One minute's look: the file as it is (none: no file), whether it is
    // imported, and whether the import could delete it.
    struct Look {
        std::optional<AlarmFileStamp> seen;
        bool imported;
        bool deleted = false;
    } looks[] = {
        {file, true, false},
        {file, false},
        {file, false},
        {longer, true, false},
        {longer, false},
        {rewritten, true, false},
        {rewritten, false},
        {std::nullopt, false},
        {rewritten, true, true},
        {rewritten, true, true},
        {rewritten, true, false},
        {rewritten, false},
    };
    KeptAlarmFile kept;
    int minute = 0;
    for (const Look& look : looks) {
        SCOPED_TRACE(minute++);
        // Once the file is gone its stamp is forgotten, so the same stamp counts as new when it
        // comes back.
        if (!look.seen) {
            ForgetAlarmFile(kept);
            continue;
        }
        const bool due = AlarmFileDue(kept, *look.seen);
        EXPECT_EQ(due, look.imported);
        // A deleted file leaves nothing to wait out: the same stamp seen again must be a new file
        // and is due at once. A file that could not be deleted is held back until its stamp
        // changes.
        if (due)
            NoteAlarmFileImported(kept, *look.seen, look.deleted);
    }
}

} // namespace
} // namespace tw
