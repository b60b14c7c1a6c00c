/*
 * Supplies the text of the time format: EffectiveTimeFormat chooses or assembles it, and
 * PrepareTextTimeFormat rewrites such a text in place.
 */
#include "config/time_format_prep.h"

#include "config/clock_config.h"
#include "base/text_helpers.h"

namespace tw {

std::string DefaultTimeFormat(bool blinking, bool suppressZeros, bool showSeconds,
                              std::int32_t amPmPosition) {
    std::string format = blinking ? "h*nn" : "h:nn";
    if (!suppressZeros)
        format.insert(0, "h");
    if (showSeconds)
        format += ":ss";
    // Comes after the hour edit, which also inserts at the front; otherwise the second "h" would
    // land before "am/pm". Positions other than 0 and 1 add no marker.
    if (amPmPosition == 0)
        format.insert(0, "am/pm ");
    else if (amPmPosition == 1)
        format += " am/pm";
    return format;
}

std::string EffectiveTimeFormat(const ClockConfig& c) {
    std::string format(TrimSpaces(c.userTimeFormat));
    if (format.empty())
        format = DefaultTimeFormat(c.blinking, c.suppressZeros, c.showSeconds, c.amPmPosition);
    return format;
}

void PrepareTextTimeFormat(std::string& format) {
    bool quoted = false;
    for (char& ch : format) {
        if (ch == '"')
            quoted = !quoted;
        else if (ch == '*' && quoted)
            ch = '\x01';
    }
    quoted = false;
    // Written as i + 1 because size() - 1 would wrap round on an empty format.
    for (std::size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] == '"')
            quoted = !quoted;
        else if (!quoted && format[i] == '\\' && format[i + 1] == 'r') {
            // Two characters replace two, so the length and later indexes hold.
            format[i] = '\r';
            format[i + 1] = '\n';
            ++i;
        }
    }
}

} // namespace tw
