/*
 * Checks how the text typed for an alarm becomes the hour, minute and texts the clock uses. Each
 * parsing test fills an Alarm's two fixed buffers through Typed, runs ParseAlarmTime on it, and
 * then looks at the parsed fields and at the messages a fake collected. MalformedTimeMessage is
 * both tested by itself and used as the expected text of the reports.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "alarms/alarm_time.h"
#include "fakes/fake_messages.h"

namespace tw {
namespace {

// Fills only the two buffers the parser reads. The other fields keep the values a new Alarm has,
// unless a test presets them.
Alarm Typed(const std::string& time, const std::string& message = "") {
    Alarm a;
    CopyToAlarmBuffer(a.timeBuffer, time);
    CopyToAlarmBuffer(a.messageBuffer, message);
    return a;
}

// A character that is not a digit still takes a decimal place, with the value 0, and a number out
// of range then becomes 0 rather than an error. So "7a" is 70, which is over 23, and gives hour 0,
// while "3\xC0" is 30 and stays a valid minute.
TEST(ParseAlarmTime, WellFormedTimesAreNormalised) {
    struct Case {
        const char* typed;
        int hour, minute;
        const char* text;
    } cases[] = {
        {"18:45", 18, 45, "18:45"},  {"1:5", 1, 5, "01:05"},       {"0:45", 0, 45, "00:45"},
        {"6:0", 6, 0, "06:00"},      {" 7 : 30 ", 7, 30, "07:30"}, {"24:00", 0, 0, "00:00"},
        {"12:60", 12, 0, "12:00"},   {"-3:10", 0, 10, "00:10"},    {"265:00", 0, 0, "00:00"},
        {"25:10", 0, 10, "00:10"},   {"7:", 7, 0, "07:00"}, // nothing after the colon reads as 0
        {"7a:5", 0, 5, "00:05"},                            // "7a" is 70
        {"1 5:0", 0, 0, "00:00"},                           // an inner blank counts: 105
        {"+7:05", 7, 5, "07:05"},                           // a sign that is not "-" adds nothing
        {"0-0:0", 0, 0, "00:00"},                           // "-0" is still 0
        {"07:30:15", 7, 0, "07:00"}, // the first colon splits; "30:15" is 30015
        {"7:3\xC0", 7, 30, "07:30"}, // a CP1251 letter still counts a place
        {"7\t:05", 0, 5, "00:05"},   // only code 32 is a blank: "7\t" is 70
        {"23:59", 23, 59, "23:59"},  {"00:00", 0, 0, "00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Alarm a = Typed(c.typed);
        // No case expects a 9 in either field, so a parse that left one of them untouched would
        // fail here.
        a.hour = 9;
        a.minute = 9;
        fakes::FakeMessages messages;
        ParseAlarmTime(true, 4, a, messages);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(a.hour, c.hour);
        EXPECT_EQ(a.minute, c.minute);
        EXPECT_EQ(a.timeText, c.text);
        EXPECT_FALSE(a.unusable);
    }
}

// A time is malformed when it has no colon or nothing but blanks before the colon.
TEST(ParseAlarmTime, MalformedTimesAreErasedAndReportedOnlyWhenAsked) {
    const std::string long300(300, '1');
    const char* cases[] = {"1845", ":30", ": 30", "", "   "};
    for (const char* typed : cases) {
        for (bool report : {true, false}) {
            SCOPED_TRACE(std::string(typed) + (report ? " reported" : " quiet"));
            Alarm a = Typed(typed);
            // The preset 6:15 must survive: a malformed time leaves the old hour and minute alone.
            a.hour = 6;
            a.minute = 15;
            fakes::FakeMessages messages;
            ParseAlarmTime(report, 7, a, messages);
            EXPECT_EQ(a.hour, 6);
            EXPECT_EQ(a.minute, 15);
            if (typed[0] == '\0') {
                // Empty: unusable, never a message.
                EXPECT_TRUE(a.unusable);
                EXPECT_TRUE(messages.shown.empty());
            } else if (report) {
                EXPECT_TRUE(a.unusable);
                EXPECT_EQ(a.timeText, "");
                ASSERT_EQ(messages.shown.size(), 1u);
                EXPECT_EQ(messages.shown[0], MalformedTimeMessage(7, typed));
            } else {
                // Without a report the alarm stays usable and the text is kept exactly as typed,
                // so three blanks come back as three blanks.
                EXPECT_FALSE(a.unusable);
                EXPECT_EQ(a.timeText, typed);
                EXPECT_TRUE(messages.shown.empty());
            }
        }
    }
}

TEST(ParseAlarmTime, MessageNamesTheAlarmAndTheTimeAsTyped) {
    const std::string message = MalformedTimeMessage(3, "1845");
    EXPECT_TRUE(message.starts_with("Неверное время Будильника 3!!!\r\n\r\n\"1845\" - "
                                    "неправильное время.\r\nИспользуйте 24-часовой формат"));
    EXPECT_NE(message.find("   0:45\t- Будильник звонит в 12:45 AM.\r\n"), std::string::npos);
    EXPECT_TRUE(message.ends_with(".\r\nСейчас будильник отключён.\r\nИзвините!"));
    // The texts are CP1251 bytes: "Н" is 0xCD.
    EXPECT_EQ(static_cast<unsigned char>(message[0]), 0xCDu);
    // A typed CP1251 text comes back byte for byte.
    const std::string cyrillic = "\xF1\xE5\xEC\xFC";
    EXPECT_NE(MalformedTimeMessage(0, cyrillic).find("\"" + cyrillic + "\""), std::string::npos);
}

// Each input is longer than the 261 characters a buffer keeps, so the copy has to cut it. In the
// second case the colon is at index 150 and survives, with 110 of the nines after it; numbers that
// long must still end within the clock's ranges.
TEST(ParseAlarmTime, LongInputsStayWithinTheirBuffers) {
    struct Case {
        std::string typed;
        bool wellFormed;
    } cases[] = {
        {std::string(300, '9'), false},
        {std::string(150, '9') + ":" + std::string(149, '9'), true},
        {"7:" + std::string(298, '5'), true},
        {std::string(299, ' ') + "7:5", false}, // the colon is beyond the 261 kept
    };
    for (const Case& c : cases) {
        Alarm a = Typed(c.typed);
        // An exact length also shows that the cut text is terminated.
        EXPECT_EQ(std::strlen(a.timeBuffer), 261u);
        fakes::FakeMessages messages;
        ParseAlarmTime(true, 0, a, messages);
        EXPECT_LE(a.hour, 23);
        EXPECT_LE(a.minute, 59);
        if (c.wellFormed)
            EXPECT_EQ(a.timeText, FormatAlarmTime(a.hour, a.minute));
        else
            EXPECT_EQ(messages.shown.size(), 1u);
    }
}

// Only code 32 is trimmed, so tabs at the ends and blanks between words stay.
TEST(ParseAlarmTime, MessageLosesOnlyItsOuterBlanks) {
    struct Case {
        const char* typed;
        const char* text;
    } cases[] = {
        {"  Подъём  ", "Подъём"}, {"   ", ""}, {"", ""}, {"a  b", "a  b"}, {"\tx\t", "\tx\t"}};
    for (const Case& c : cases) {
        Alarm a = Typed("7:00", c.typed);
        ParseAlarmTime(true, 0, a);
        EXPECT_EQ(a.messageText, c.text);
    }
}

} // namespace
} // namespace tw
