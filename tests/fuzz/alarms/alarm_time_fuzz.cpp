// Any bytes as a typed alarm time. A time that parses prints back as a
// valid HH:MM that parses to itself; a malformed one is erased and reported
// only when asked, and kept as typed otherwise.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "alarms/alarm.h"
#include "alarms/alarm_time.h"

namespace {

void Require(bool ok) {
    if (!ok)
        std::abort();
}

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

bool ValidClock(const std::string& t) {
    if (t.size() != 5 || !Digit(t[0]) || !Digit(t[1]) || t[2] != ':' || !Digit(t[3]) ||
        !Digit(t[4]))
        return false;
    return (t[0] - '0') * 10 + (t[1] - '0') <= 23 && (t[3] - '0') * 10 + (t[4] - '0') <= 59;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const bool report = (data[0] & 1) != 0;
    const std::string_view typed(reinterpret_cast<const char*>(data + 1), size - 1);

    tw::Alarm a;
    a.hour = 5;
    a.minute = 6;
    tw::CopyToAlarmBuffer(a.timeBuffer, typed);
    tw::CopyToAlarmBuffer(a.messageBuffer, typed);
    const std::string kept = a.timeBuffer;
    const std::string message = tw::ParseAlarmTime(report, 3, a);

    Require(a.hour <= 23 && a.minute <= 59);
    Require(a.messageText.size() <= tw::kAlarmTextSize - 1);
    const std::size_t colon = kept.find(':');
    if (kept.empty()) {
        Require(a.unusable && message.empty() && a.hour == 5 && a.minute == 6);
    } else if (colon == std::string::npos || colon == 0) {
        Require(a.hour == 5 && a.minute == 6);
        if (report)
            Require(a.unusable && a.timeText.empty() &&
                    message == tw::MalformedTimeMessage(3, kept));
        else
            Require(!a.unusable && a.timeText == kept && message.empty());
    } else {
        Require(message.empty() && !a.unusable && ValidClock(a.timeText));
        Require(a.timeText == tw::FormatAlarmTime(a.hour, a.minute));
        // The printed time reads back as itself.
        tw::Alarm again;
        tw::CopyToAlarmBuffer(again.timeBuffer, a.timeText);
        tw::ParseAlarmTime(true, 3, again);
        Require(again.timeText == a.timeText && again.hour == a.hour && again.minute == a.minute);
    }
    return 0;
}
