/*
 * Checks the texts the setup dialog shows for an alarm and the screen corner at which a dialog is
 * centred. The text cases fill an alarm's buffers, run the time parse over them as a save would,
 * and compare the captions and fields built from the result.
 */
#include <gtest/gtest.h>

#include "alarms/alarm_dialog_texts.h"
#include "alarms/alarm_time.h"

namespace tw {
namespace {

TEST(SetupTextsFor, NumbersTheAlarmAndShowsItsTexts) {
    struct Case {
        int n;
        const char* time;
        const char* message;
        const char* shownTime;
        const char* shownMessage;
    } cases[] = {
        {0, "7:5", "  Wake  ", "07:05", "Wake"},   // the buffers after a save
        {9, "", "", "", ""},                       // an empty alarm
        {3, "1845", "Подъём!", "1845", "Подъём!"}, // a disabled alarm's time as typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        Alarm a;
        // Alarm 3 is the disabled case: switched on, its malformed 1845 would be erased by the
        // parse instead of shown.
        a.enabled = c.n != 3;
        CopyToAlarmBuffer(a.timeBuffer, c.time);
        CopyToAlarmBuffer(a.messageBuffer, c.message);
        ParseAlarmTime(a.enabled, c.n, a);
        // The parse leaves the trimmed message in messageText; copying it back gives the buffer
        // its state after a save, so "  Wake  " is shown as "Wake".
        CopyToAlarmBuffer(a.messageBuffer, a.messageText);
        const AlarmSetupTexts t = SetupTextsFor(c.n, a);
        const std::string n = std::to_string(c.n);
        EXPECT_EQ(t.caption, "Настройки будильника " + n);
        EXPECT_EQ(t.enabledText, "Будильник " + n + " звонит   ");
        EXPECT_EQ(t.timeLabel, "Время будильника " + n + ":");
        EXPECT_EQ(t.messageLabel, "Сообщение " + n + ":");
        EXPECT_EQ(t.time, c.shownTime);
        EXPECT_EQ(t.message, c.shownMessage);
        EXPECT_EQ(t.timeHint, "(Формат 24Ч)");
        EXPECT_EQ(t.ok, "&OK");
        EXPECT_EQ(t.close, "Закрыть");
    }
}

TEST(SetupTextsFor, AFullMessageBufferIsShownWhole) {
    Alarm a;
    CopyToAlarmBuffer(a.messageBuffer, std::string(400, 'x'));
    EXPECT_EQ(SetupTextsFor(1, a).message, std::string(261, 'x'));
}

TEST(CentredCorner, HalvesTheDifferenceTowardZero) {
    struct Case {
        int sw, sh, w, h, x, y;
    } cases[] = {
        {1024, 768, 327, 103, 348, 332},
        {1024, 768, 1024, 768, 0, 0},
        {300, 200, 401, 203, -50, -1}, // larger than the screen: toward zero
    };
    // The first case gives (1024 - 327) / 2 = 348 and (768 - 103) / 2 = 332. In the last, -101 / 2
    // is -50 and -3 / 2 is -1; a right shift would round down to -51 and -2.
    for (const Case& c : cases) {
        const DialogCorner at = CentredCorner(c.sw, c.sh, c.w, c.h);
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }
}

} // namespace
} // namespace tw
