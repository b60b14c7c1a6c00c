#include "render/time_format.h"

#include <gtest/gtest.h>

#include "fakes/test_time.h"

#include "render/locale_tables.h"

namespace tw {
namespace {

using fakes::Moment;

struct Case {
    const char* format;
    const char* text;
};

// The format is printed in quotes on failure so that blanks at its ends can be seen, and a failing
// row does not stop the ones after it.
void Check(LocaleLanguage language, const LocalTime& t, std::initializer_list<Case> cases) {
    TableLocale locale(language);
    for (const auto& c : cases)
        EXPECT_EQ(FormatTextTime(c.format, t, locale), c.text) << '"' << c.format << '"';
}

// Day, month, hour, minute and second all have one digit here, so the single and doubled forms of
// a token give different texts, such as "5" and "05".
TEST(TimeFormat, EveryTokenInEnglish) {
    // Friday, 5 March 2027, 09:04:03.
    Check(LocaleLanguage::English, Moment(2027, 3, 5, 9, 4, 3),
          {
              {"c", "3/5/2027 9:04:03 AM"},
              {"d", "5"},
              {"dd", "05"},
              {"ddd", "Fri"},
              {"dddd", "Friday"},
              {"ddddd", "3/5/2027"},
              {"dddddd", "Friday, March 5, 2027"},
              {"m", "3"},
              {"mm", "03"},
              {"mmm", "Mar"},
              {"mmmm", "March"},
              {"yy", "27"},
              {"yyyy", "2027"},
              {"h", "9"},
              {"hh", "09"},
              {"n", "4"},
              {"nn", "04"},
              {"s", "3"},
              {"ss", "03"},
              {"t", "9:04 AM"},
              {"tt", "9:04:03 AM"},
              {"am/pm", "am"},
              {"a/p", "a"},
              {"ampm", "AM"},
              {"\"hh:nn\"", "hh:nn"},
              {"", ""},
          });
}

TEST(TimeFormat, TokensIgnoreLetterCase) {
    Check(LocaleLanguage::English, Moment(2027, 3, 5, 9, 4, 3),
          {{"HH:NN:SS", "09:04:03"}, {"DD.MM.YYYY", "05.03.2027"}, {"Dddd", "Friday"}});
}

// The last token before m decides. In "h d m" the day comes between, so m is the month again and
// gives 3, while quoted text between hour and m changes nothing. Three or more letters name the
// month even after an hour.
TEST(TimeFormat, MAfterAnHourMeansMinutes) {
    Check(LocaleLanguage::English, Moment(2027, 3, 5, 9, 4, 3),
          {
              {"h:m", "9:4"},
              {"hh:mm", "09:04"},
              {"hh mm", "09 04"},
              {"mm hh", "03 09"},
              {"h d m", "9 5 3"},
              {"hh\"ч \"mm\"м\"", "09ч 04м"},
              {"hh:mmm", "09:Mar"},
          });
}

// A marker anywhere in the format, even ahead of the hour, switches the hour to twelve-hour form,
// where 0 and 12 both read 12. The chosen half is copied as typed, so "Am/pM" at noon gives "pM".
// A quoted marker is plain text and leaves 23:59 as it is.
TEST(TimeFormat, MarkersGiveTwelveHourHoursInTheirLetterCase) {
    Check(LocaleLanguage::English, Moment(2027, 3, 5, 0, 7, 0),
          {{"h:nn am/pm", "12:07 am"}, {"h:nn AM/PM", "12:07 AM"}, {"h a/p", "12 a"}});
    Check(LocaleLanguage::English, Moment(2027, 3, 5, 12, 7, 0),
          {{"h:nn am/pm", "12:07 pm"}, {"hh A/P", "12 P"}, {"h Am/pM", "12 pM"}});
    Check(LocaleLanguage::English, Moment(2027, 3, 5, 23, 59, 0),
          {
              {"hh*nn am/pm", "11*59 pm"},
              {"h ampm", "11 PM"},
              {"am/pm h", "pm 11"},
              {"h:nn", "23:59"},
              {"h:nn \"am/pm\"", "23:59 am/pm"},
          });
}

// Stars and code 1 come through unchanged here; TickTextTime is what gives them a meaning. An
// unclosed quote runs to the end of the format. The expected text after code 1 is split into two
// literals because the digits of "04" would otherwise be read as part of the hex escape.
TEST(TimeFormat, QuotesCarryTextAndStarsThrough) {
    Check(LocaleLanguage::English, Moment(2027, 3, 5, 9, 4, 3),
          {
              {"h\"*\"nn", "9*04"},
              {"h*nn", "9*04"},
              {"\"Time: \"h:nn", "Time: 9:04"},
              {"h:nn \"unterminated", "9:04 unterminated"},
              {"h:nn\r\nss", "9:04\r\n03"},
              {"h\x01nn", "9\x01"
                          "04"},
              {"x-h#", "x-9#"},
          });
}

// A token is the whole run of one letter; longer runs read as the longest
// form of that letter.
TEST(TimeFormat, RunsOfLetters) {
    Check(LocaleLanguage::English, Moment(2027, 3, 5, 9, 4, 3),
          {
              {"hhh", "09"},
              {"hhhh", "09"},
              {"mmmmm", "March"},
              {"hh:mmmmm", "09:March"},
              {"y", "27"},
              {"yyy", "2027"},
              {"yyyyy", "2027"},
              {"ddddddd", "Friday, March 5, 2027"},
              {"dddddddd", "Friday, March 5, 2027"},
              {"ddddddd d", "Friday, March 5, 2027 5"},
              {"nnn", "04"},
              {"sss", "03"},
              {"ttt", "9:04:03 AM"},
          });
}

// The month standing alone and the month inside the long date have different endings in Russian,
// "декабрь" and "декабря", so the long date cannot be put together from the mmmm text.
TEST(TimeFormat, RussianLocaleTexts) {
    // Friday, 18 December 2026, 15:05:07.
    Check(LocaleLanguage::Russian, Moment(2026, 12, 18, 15, 5, 7),
          {
              {"dddd", "пятница"},
              {"ddd", "пт"},
              {"mmmm", "декабрь"},
              {"mmm", "дек."},
              {"ddddd", "18.12.2026"},
              {"dddddd", "пятница, 18 декабря 2026 г."},
              {"tt", "15:05:07"},
              {"t", "15:05"},
              {"c", "18.12.2026 15:05:07"},
              {"ampm", "PM"},
          });
}

// Thursday is 4, Friday 5 and Saturday 6; the dates include a leap day and the first day of a
// century year.
TEST(DayOfWeek, KnownDates) {
    EXPECT_EQ(DayOfWeek(2026, 12, 18), 5);
    EXPECT_EQ(DayOfWeek(2000, 1, 1), 6);
    EXPECT_EQ(DayOfWeek(2024, 2, 29), 4);
    EXPECT_EQ(DayOfWeek(1970, 1, 1), 4);
}

} // namespace
} // namespace tw
