/*
 * Expands a format string from left to right into text. The whole format is first scanned for an
 * am/pm token, because one found at the end must already change an hour at the start. Run then
 * copies quoted text and passes everything else to Token, which appends its output and returns how
 * many characters it used. The flag afterHour is the only memory between tokens and decides
 * whether "m" is the minute or the month.
 */
#include "time_format.h"

#include <cstdio>

namespace tw {

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

// Only the text is lowered, so `word` must be lower case already. `at` must not pass the end of
// the text, or the unsigned subtraction wraps.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (Lower(text[at + i]) != word[i])
            return false;
    }
    return true;
}

// Length of the am/pm-style token at `at`, or 0.
std::size_t MarkerTokenLength(std::string_view format, std::size_t at) {
    if (StartsWithNoCase(format, at, "am/pm"))
        return 5;
    if (StartsWithNoCase(format, at, "a/p"))
        return 3;
    if (StartsWithNoCase(format, at, "ampm"))
        return 4;
    return 0;
}

// An am/pm token anywhere outside quotes makes every hour a 12-hour one:
// "am/pm hh:nn" must not read "pm 15:05".
bool HasMarkerToken(std::string_view format) {
    // Quotes toggle here in step with how Run skips them; an unclosed quote hides the rest of the
    // format in both.
    bool quoted = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '"')
            quoted = !quoted;
        else if (!quoted && MarkerTokenLength(format, i) != 0)
            return true;
    }
    return false;
}

std::string Number(int value, bool twoDigits) {
    char text[16];
    std::snprintf(text, sizeof text, twoDigits ? "%02d" : "%d", value);
    return text;
}

// The letter case of the token's own letters carries over: "AM/PM" -> "PM".
std::string CaseLike(std::string_view token, std::size_t at, const char* letters) {
    std::string out;
    // Reads one token letter per output letter, so `at` must leave enough of them: "Am/Pm" at 3
    // with "pm" gives "Pm".
    for (std::size_t i = 0; letters[i] != '\0'; ++i) {
        char c = letters[i];
        out.push_back(IsUpper(token[at + i]) ? static_cast<char>(c - 'a' + 'A') : c);
    }
    return out;
}

// Holds a view and references, not copies, so it must not outlive the format, moment and locale it
// was made from.
struct Formatter {
    std::string_view format;
    const LocalTime& t;
    LocalePort& locale;
    bool twelveHour;
    std::string out;
    bool afterHour = false; // the previous token was an hour: "m" means minutes

    // Case is ignored, so "dDd" is one run of 3. The count starts at 1, so `at` must lie inside
    // the format.
    std::size_t RunLength(std::size_t at) const {
        std::size_t n = 1;
        while (at + n < format.size() && Lower(format[at + n]) == Lower(format[at]))
            ++n;
        return n;
    }

    // The length alone tells the tokens apart: 5 is "am/pm", 3 is "a/p", and 4 is "ampm", which
    // takes the locale's marker without carrying over the case.
    void Marker(std::size_t at, std::size_t length) {
        bool pm = t.hour >= 12;
        std::string_view token = format.substr(at, length);
        if (length == 5)
            out += pm ? CaseLike(token, 3, "pm") : CaseLike(token, 0, "am");
        else if (length == 3)
            out += pm ? CaseLike(token, 2, "p") : CaseLike(token, 0, "a");
        else
            out += locale.AmPm(pm);
    }

    // Returns the characters consumed by the token at `at`.
    std::size_t Token(std::size_t at) {
        char c = Lower(format[at]);
        std::size_t n = RunLength(at);
        // A recognised token ends the hour's influence, but a literal character restores it at the
        // bottom. In "h:mm" the colon lets "mm" mean minutes; in "h d m" the day comes between, so
        // "m" is the month.
        bool wasAfterHour = afterHour;
        afterHour = false;
        switch (c) {
            // Each "c" is a token of its own, so "cc" writes date and time twice.
            case 'c': out += locale.ShortDate(t) + " " + locale.LongTime(t); return 1;
            case 'd':
                // Like every other letter, the whole run is one token: seven
                // or more read as the long date.
                if (n <= 2)
                    out += Number(t.day, n == 2);
                else if (n <= 4)
                    out += locale.DayName(t.dayOfWeek, n == 4);
                else
                    out += n == 5 ? locale.ShortDate(t) : locale.LongDate(t);
                return n;
            case 'm':
                if (n <= 2 && wasAfterHour)
                    out += Number(t.minute, n == 2);
                else if (n <= 2)
                    out += Number(t.month, n == 2);
                else
                    out += locale.MonthName(t.month, n >= 4);
                return n;
            // One or two letters give the last two digits, 2005 as "05"; three or more give the
            // whole year.
            case 'y': out += n <= 2 ? Number(t.year % 100, true) : Number(t.year, true); return n;
            case 'h': {
                int hour = t.hour;
                // Hours 0 and 12 both become 12, and 15 becomes 3.
                if (twelveHour)
                    hour = hour % 12 == 0 ? 12 : hour % 12;
                out += Number(hour, n >= 2);
                afterHour = true;
                return n;
            }
            case 'n': out += Number(t.minute, n >= 2); return n;
            case 's': out += Number(t.second, n >= 2); return n;
            case 't': out += n == 1 ? locale.ShortTime(t) : locale.LongTime(t); return n;
            case 'a':
                // An "a" that starts no marker leaves the switch and is copied as a plain letter.
                if (std::size_t length = MarkerTokenLength(format, at)) {
                    Marker(at, length);
                    return length;
                }
                break;
            default: break;
        }
        afterHour = wasAfterHour;
        out.push_back(format[at]);
        return 1;
    }

    void Run() {
        std::size_t i = 0;
        while (i < format.size()) {
            if (format[i] == '"') {
                // An unclosed quote takes the rest of the format as literal text; `i` then passes
                // the end and the loop stops.
                std::size_t end = format.find('"', i + 1);
                if (end == std::string_view::npos)
                    end = format.size();
                out.append(format.substr(i + 1, end - i - 1));
                i = end + 1;
            } else {
                i += Token(i);
            }
        }
    }
};

} // namespace

std::string FormatTextTime(std::string_view format, const LocalTime& time, LocalePort& locale) {
    Formatter f{format, time, locale, HasMarkerToken(format), {}};
    f.Run();
    return f.out;
}

} // namespace tw
