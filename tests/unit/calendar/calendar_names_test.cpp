/*
 * Checks the weekday and month names that the calendar takes from a locale. BuildCalendarNames
 * orders the weekdays by the first day of the week and shortens them, while the months stay full
 * and start with January. UpperFirstAscii is tested alone for the capital letter.
 */
#include "calendar/calendar_names.h"

#include <gtest/gtest.h>

#include "render/locale_tables.h"

namespace tw {
namespace {

TEST(BuildCalendarNames, DaysOfWeekShowCutsShortOrFullNames) {
    // A weekStartAt of 1 moves Sunday to the front. The lengths 0, 1, 2 and 3 give one letter,
    // two, three and the full name. Russian "пн" is not the start of "понедельник", so length 1
    // cannot be a plain cut of the full name, and "пон" is six bytes in UTF-8, so cutting has to
    // count letters.
    struct Case {
        LocaleLanguage language;
        int weekStartAt;
        int daysOfWeekShow;
        WeekdayNames names;
    } cases[] = {
        {LocaleLanguage::English, 0, 0, {"M", "T", "W", "T", "F", "S", "S"}},
        {LocaleLanguage::English, 0, 1, {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"}},
        {LocaleLanguage::English,
         1,
         3,
         {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}},
        // Three letters of the full names, not the locale's short names.
        {LocaleLanguage::Russian, 0, 2, {"пон", "вто", "сре", "чет", "пят", "суб", "вос"}},
        {LocaleLanguage::Russian, 1, 1, {"вс", "пн", "вт", "ср", "чт", "пт", "сб"}},
        {LocaleLanguage::Russian, 1, 0, {"в", "п", "в", "с", "ч", "п", "с"}},
        {LocaleLanguage::Russian,
         0,
         3,
         {"понедельник", "вторник", "среда", "четверг", "пятница", "суббота", "воскресенье"}},
    };
    for (const Case& c : cases) {
        TableLocale locale(c.language);
        EXPECT_EQ(BuildCalendarNames(locale, c.weekStartAt, c.daysOfWeekShow).weekdays, c.names)
            << c.weekStartAt << " " << c.daysOfWeekShow;
    }
}

TEST(BuildCalendarNames, FullMonthNamesJanuaryFirst) {
    TableLocale english(LocaleLanguage::English);
    MonthNames months = BuildCalendarNames(english, 0, 1).months;
    EXPECT_EQ(months[0], "January");
    EXPECT_EQ(months[8], "September");
    EXPECT_EQ(months[11], "December");
    // Only an ASCII first letter is raised.
    TableLocale russian(LocaleLanguage::Russian);
    EXPECT_EQ(BuildCalendarNames(russian, 0, 1).months[4], "май");
}

TEST(UpperFirstAscii, OnlyTheFirstAsciiLetter) {
    // "zeta" and "{x" sit on the two sides of the range's end, as '{' follows 'z' in ASCII. The
    // empty string must come back empty, and the letters after the first stay as they are.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"january", "January"}, {"zeta", "Zeta"}, {"aBC", "ABC"},       {"Mon", "Mon"},
        {"1st", "1st"},         {"", ""},         {"январь", "январь"}, {"{x", "{x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpperFirstAscii(c.in), c.out) << c.in;
}

} // namespace
} // namespace tw
