/*
 * Reads a date and time strictly, checks it against the calendar and adds the day of the week.
 */
#include "moment.h"

#include <cstdio>

namespace tools {

namespace {

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

} // namespace

std::optional<tw::LocalTime> ParseMoment(const std::string& text) {
    tw::LocalTime t;
    char tail = 0;
    // The extra %c catches trailing text: "2026-12-18 15:45:38x" converts seven items instead of
    // six and is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour,
                    &t.minute, &t.second, &tail) != 6)
        return std::nullopt;
    // The month is tested before DaysIn uses it as an index.
    if (t.year < 1601 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > DaysIn(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59 ||
        t.hour < 0 || t.minute < 0 || t.second < 0)
        return std::nullopt;
    t.dayOfWeek = tw::DayOfWeek(t.year, t.month, t.day);
    return t;
}

} // namespace tools
