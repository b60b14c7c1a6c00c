// The week-day and month names the calendar shows, taken from the locale
// once at start: a later change of the system language is not picked up.
#pragma once

#include <array>
#include <string>

#include "render/locale_port.h"

namespace tw {

// Seven names in column order: Monday first for kKeyWeekStartAt 0, Sunday
// first for 1.
using WeekdayNames = std::array<std::string, 7>;
// The full month names, January first.
using MonthNames = std::array<std::string, 12>;

struct CalendarNames {
    WeekdayNames weekdays;
    MonthNames months;
};

// kKeyDaysOfWeekShow 0 and 1 keep the first one or two characters of the
// locale's short names, 2 the first three of the full names, 3 the full
// names whole.
CalendarNames BuildCalendarNames(LocalePort& locale, int weekStartAt, int daysOfWeekShow);

// Raises the first character when it is an ASCII letter a-z; any other
// character, Cyrillic included, stays as it is.
std::string UpperFirstAscii(std::string text);

} // namespace tw
