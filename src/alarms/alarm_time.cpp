/*
 * Turns the typed time and message of an alarm into the fields used for ringing, and formats times
 * as two-digit hour and minute. ParseAlarmTime reads the alarm's buffers without changing them and
 * returns the text of a complaint, or nothing; the overload with a MessagePort shows that text.
 * The unusable flag ends up set exactly when timeText is empty.
 */
#include "alarms/alarm_time.h"

#include <string_view>

#include "base/text_helpers.h"

namespace tw {

namespace {

// Right for 0 to 99 only: 7 gives "07", 45 gives "45".
void AppendTwoDigits(std::string& text, int value) {
    text.push_back(static_cast<char>('0' + value / 10));
    text.push_back(static_cast<char>('0' + value % 10));
}

// Out of range reads as 0: "25:10" is 00:10.
int InRangeOrZero(std::int32_t value, int highest) {
    return value >= 0 && value <= highest ? value : 0;
}

} // namespace

std::string FormatAlarmTime(int hour, int minute) {
    std::string text;
    AppendTwoDigits(text, hour);
    text.push_back(':');
    AppendTwoDigits(text, minute);
    return text;
}

bool MalformedAlarmTime(std::string_view typed) {
    const std::size_t colon = typed.find(':');
    // "1845" and ":30" are malformed, "18:" is not. Empty text means no time was set, which is no
    // error.
    return !typed.empty() && (colon == std::string_view::npos || colon == 0);
}

std::string MalformedTimeMessage(int n, const std::string& typed) {
    std::string text = "Неверное время Будильника " + IntToDecimal(n) + "!!!\r\n\r\n\"" + typed +
                       "\" - неправильное время.\r\n";
    text += "Используйте 24-часовой формат ( [0-23] : [0-59] ).\r\n\r\nПримеры:\r\n"
            "   18:45\t- Будильник звонит в 06:45 PM.\r\n"
            "   1:5\t- Будильник звонит в 01:05 AM.\r\n"
            "   0:45\t- Будильник звонит в 12:45 AM.\r\n"
            "   6:0\t- Будильник звонит в 06:00 AM.\r\n";
    text += "Сейчас будильник отключён.\r\nИзвините!";
    return text;
}

std::string ParseAlarmTime(bool report, int n, Alarm& alarm) {
    alarm.messageText = std::string(TrimSpaces(alarm.messageBuffer));
    alarm.timeText = alarm.timeBuffer;
    // Hour and minute keep their old values here, so the unusable flag must be checked before they
    // are used.
    if (alarm.timeText.empty()) {
        alarm.unusable = true;
        return {};
    }
    std::string message;
    // A view into timeText: both numbers must be read from it before timeText is assigned again.
    const std::string_view typed = alarm.timeText;
    if (MalformedAlarmTime(typed)) {
        if (report) {
            // Built before the clear, because it quotes the typed text.
            message = MalformedTimeMessage(n, alarm.timeText);
            alarm.timeText.clear();
        }
    } else {
        const std::size_t colon = typed.find(':');
        // Each part is checked by itself: "18:75" keeps the hour and becomes "18:00", and "1:5"
        // becomes "01:05".
        const int hour = InRangeOrZero(DigitsToInt(TrimSpaces(typed.substr(0, colon))), 23);
        const int minute = InRangeOrZero(DigitsToInt(TrimSpaces(typed.substr(colon + 1))), 59);
        alarm.hour = static_cast<std::uint8_t>(hour);
        alarm.minute = static_cast<std::uint8_t>(minute);
        alarm.timeText = FormatAlarmTime(hour, minute);
    }
    alarm.unusable = alarm.timeText.empty();
    return message;
}

void ParseAlarmTime(bool report, int n, Alarm& alarm, MessagePort& messages) {
    const std::string message = ParseAlarmTime(report, n, alarm);
    if (!message.empty())
        messages.ShowPluginMessage(message.c_str());
}

} // namespace tw
