/*
 * Answers names, dates and times from fixed English and Russian tables, chosen by the language
 * given at construction. Day and month names are looked up through Wrap, so an out-of-range number
 * still lands on an entry, while numeric dates and the minutes and seconds are printed as given.
 * LongDate builds on DayName and, in English, on MonthName; the English times share Hour12.
 */
#include "locale_tables.h"

#include <cstdio>

namespace tw {

namespace {

// The day tables start at Sunday, matching the 0 that DayName takes for it.
const char* const kEnglishDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};
const char* const kEnglishDaysShort[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kEnglishMonths[] = {"January",   "February", "March",    "April",
                                      "May",       "June",     "July",     "August",
                                      "September", "October",  "November", "December"};
const char* const kEnglishMonthsShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const char* const kRussianDays[] = {"воскресенье", "понедельник", "вторник", "среда",
                                    "четверг",     "пятница",     "суббота"};
const char* const kRussianDaysShort[] = {"вс", "пн", "вт", "ср", "чт", "пт", "сб"};
const char* const kRussianMonths[] = {"январь",   "февраль", "март",   "апрель",
                                      "май",      "июнь",    "июль",   "август",
                                      "сентябрь", "октябрь", "ноябрь", "декабрь"};
// The entries without a dot are whole words, not abbreviations.
const char* const kRussianMonthsShort[] = {"янв.", "февр.", "март",  "апр.", "май",   "июнь",
                                           "июль", "авг.",  "сент.", "окт.", "нояб.", "дек."};
// A date names its month in the genitive.
const char* const kRussianMonthsOf[] = {"января",   "февраля", "марта",  "апреля",
                                        "мая",      "июня",    "июля",   "августа",
                                        "сентября", "октября", "ноября", "декабря"};

// A C++ remainder takes the sign of the dividend, so count is added and the remainder taken again:
// Wrap(-1, 12) goes from -1 to 11, and Wrap(7, 7) is 0. The count must be positive.
int Wrap(int value, int count) {
    return ((value % count) + count) % count;
}

// Three numbers are passed whatever the format uses; surplus arguments are ignored, which lets
// ShortTime pass a 0. Text beyond 63 characters is cut off, not written past the buffer.
std::string Printf(const char* format, int a, int b, int c) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// Midnight and noon both give 12, and 13 gives 1.
int Hour12(int hour) {
    return hour % 12 == 0 ? 12 : hour % 12;
}

} // namespace

std::string TableLocale::DayName(int dayOfWeek, bool full) {
    int i = Wrap(dayOfWeek, 7);
    if (language_ == LocaleLanguage::Russian)
        return full ? kRussianDays[i] : kRussianDaysShort[i];
    return full ? kEnglishDays[i] : kEnglishDaysShort[i];
}

std::string TableLocale::MonthName(int month, bool full) {
    // Months count from 1 and the tables from 0, so month 0 wraps to December and 13 to January.
    int i = Wrap(month - 1, 12);
    if (language_ == LocaleLanguage::Russian)
        return full ? kRussianMonths[i] : kRussianMonthsShort[i];
    return full ? kEnglishMonths[i] : kEnglishMonthsShort[i];
}

std::string TableLocale::ShortDate(const LocalTime& t) {
    // 5 March 2024 is "05.03.2024" here and "3/5/2024" in English.
    if (language_ == LocaleLanguage::Russian)
        return Printf("%02d.%02d.%04d", t.day, t.month, t.year);
    return Printf("%d/%d/%04d", t.month, t.day, t.year);
}

std::string TableLocale::LongDate(const LocalTime& t) {
    if (language_ == LocaleLanguage::Russian) {
        // Takes the month from the genitive table, since MonthName gives the nominative: "вторник,
        // 5 марта 2024 г.".
        return DayName(t.dayOfWeek, true) + ", " + std::to_string(t.day) + " " +
               kRussianMonthsOf[Wrap(t.month - 1, 12)] + " " + std::to_string(t.year) + " г.";
    }
    return DayName(t.dayOfWeek, true) + ", " + MonthName(t.month, true) + " " +
           std::to_string(t.day) + ", " + std::to_string(t.year);
}

std::string TableLocale::ShortTime(const LocalTime& t) {
    if (language_ == LocaleLanguage::Russian)
        return Printf("%02d:%02d", t.hour, t.minute, 0);
    // The suffix is chosen from the 24-hour value, because Hour12 loses the half of the day: hour
    // 0 gives "12:05 AM" and hour 12 gives "12:05 PM".
    return Printf("%d:%02d", Hour12(t.hour), t.minute, 0) + (t.hour < 12 ? " AM" : " PM");
}

std::string TableLocale::LongTime(const LocalTime& t) {
    if (language_ == LocaleLanguage::Russian)
        return Printf("%02d:%02d:%02d", t.hour, t.minute, t.second);
    return Printf("%d:%02d:%02d", Hour12(t.hour), t.minute, t.second) +
           (t.hour < 12 ? " AM" : " PM");
}

std::string TableLocale::AmPm(bool pm) {
    // The designators are the same for both languages, although the Russian times above do not use
    // them.
    return pm ? "PM" : "AM";
}

} // namespace tw
