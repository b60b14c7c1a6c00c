/*
 * Asks the locale for each name, cuts the week-day names to the configured length and raises an
 * ASCII first letter.
 */
#include "calendar/calendar_names.h"

namespace tw {

std::string UpperFirstAscii(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

CalendarNames BuildCalendarNames(LocalePort& locale, int weekStartAt, int daysOfWeekShow) {
    CalendarNames names;
    // Setting 1 cuts a short "Mon" to "Mo"; 2 cuts the full "Monday" to "Mon".
    const bool full = daysOfWeekShow >= 2;
    // Characters kept per kKeyDaysOfWeekShow; 3 keeps the whole name.
    const std::size_t kept = daysOfWeekShow >= 0 && daysOfWeekShow <= 2
                                 ? static_cast<std::size_t>(daysOfWeekShow) + 1
                                 : std::string::npos;
    // With Monday first, column 0 asks for day 1 and column 6 for (6 + 1) % 7 = 0, Sunday.
    for (int column = 0; column < 7; ++column) {
        // The locale counts days from Sunday = 0.
        const int dayOfWeek = weekStartAt == 1 ? column : (column + 1) % 7;
        std::string name = locale.DayName(dayOfWeek, full);
        names.weekdays[column] = UpperFirstAscii(name.substr(0, kept));
    }
    for (int month = 1; month <= 12; ++month)
        names.months[month - 1] = UpperFirstAscii(locale.MonthName(month, true));
    return names;
}

} // namespace tw
