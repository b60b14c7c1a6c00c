// The typed alarm time: "hours:minutes" in 24-hour form, read leniently.
#pragma once

#include <string>
#include <string_view>

#include "alarms/alarm.h"
#include "base/message_port.h"

namespace tw {

// Two-digit hours, a colon and two-digit minutes: 7, 5 gives "07:05".
std::string FormatAlarmTime(int hour, int minute);

// A typed time that cannot be read: not empty, and without a colon or with
// the colon first.
bool MalformedAlarmTime(std::string_view typed);

// The message box text for a malformed time of alarm n, typed as `typed`.
std::string MalformedTimeMessage(int n, const std::string& typed);

// Derives timeText, messageText, hour, minute and unusable of alarm n from
// its two buffers. A malformed time (no colon, or a colon first) is erased
// and makes the alarm unusable only when `report` is set; the answer is then
// the message to show. Otherwise the answer is empty.
std::string ParseAlarmTime(bool report, int n, Alarm& alarm);

// The same, showing the message at once.
void ParseAlarmTime(bool report, int n, Alarm& alarm, MessagePort& messages);

} // namespace tw
