// The calendar's month model against a calendar of its own: a walk over
// every day from 1 January 1601 (a Monday) to 31 December 30827, the range
// of the system's dates, counting days and week days one at a time. The
// grid of each month is the 42 days from the first column's week day on
// or before the 1st (a whole week earlier when the 1st falls in the first
// column), each shown with its day of the month.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "calendar/month_grid.h"
#include "base/local_time.h"
#include "render/locale_tables.h"

namespace tw {
namespace {

constexpr int kFirstYear = 1601;
constexpr int kLastYear = 30827;

// Days in each month, from nothing but the leap rule; the walk below never
// asks the model.
int OwnMonthLength(int year, int month) {
    const bool leap = year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
    const int lengths[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return lengths[month - 1];
}

// The days before 1 January of `year`, counted from 1 January 1601 in
// closed form: a second count the walk is held to.
long long DaysBeforeYear(int year) {
    const long long y = year - kFirstYear;
    return 365 * y + y / 4 - y / 100 + y / 400;
}

MonthNames Months() {
    TableLocale locale(LocaleLanguage::English);
    return BuildCalendarNames(locale, 0, 3).months;
}

struct Walk {
    int year = kFirstYear, month = 1;
    long long serial = 0;    // days since 1 January 1601
    int weekDay = 1;         // of the month's 1st, 0 Sunday .. 6 Saturday; 1601 began on a Monday
    int previousLength = 31; // December 1600
};

// Every cell of one month's grid, both week starts. Returns failures found.
int CheckMonth(const Walk& w, const MonthNames& months, bool everyDate) {
    int failures = 0;
    const int length = OwnMonthLength(w.year, w.month);
    if (DaysInMonth(w.year, w.month) != length) {
        ADD_FAILURE() << w.year << "-" << w.month << ": " << DaysInMonth(w.year, w.month)
                      << " days";
        ++failures;
    }
    for (int day = 1; day <= length; ++day) {
        const int weekDay = (w.weekDay + day - 1) % 7;
        if (DayOfWeek(w.year, w.month, day) != weekDay) {
            ADD_FAILURE() << w.year << "-" << w.month << "-" << day << ": week day "
                          << DayOfWeek(w.year, w.month, day) << ", not " << weekDay;
            ++failures;
        }
    }
    for (int weekStartAt : {0, 1}) {
        const int firstColumnDay = weekStartAt == 1 ? 0 : 1; // Sunday or Monday
        int lead = (w.weekDay - firstColumnDay + 7) % 7;
        if (lead == 0)
            lead = 7;
        // A date of the month: the 1st, or every date of it.
        for (int selected = 1; selected <= (everyDate ? length : 1); ++selected) {
            LocalTime date;
            date.year = w.year;
            date.month = w.month;
            date.day = selected;
            date.dayOfWeek = (w.weekDay + selected - 1) % 7;
            const MonthGrid g = BuildMonthGrid(date, weekStartAt, months);
            char year[16];
            std::snprintf(year, sizeof year, "%04d", w.year);
            bool ok = g.selectedDay == selected && g.yearText == year && !g.monthText.empty();
            int selectedCells = 0;
            for (int i = 0; i < 42 && ok; ++i) {
                const int column = i % 7, row = i / 7;
                const bool inMonth = i >= lead && i < lead + length;
                const int want = i < lead            ? w.previousLength - lead + 1 + i
                                 : i < lead + length ? i - lead + 1
                                                     : i - lead - length + 1;
                const CellKind kind = !inMonth           ? CellKind::OtherMonth
                                      : want == selected ? CellKind::Selected
                                                         : CellKind::Plain;
                selectedCells += kind == CellKind::Selected;
                ok = g.cell[column][row] == want && CellKindOf(g, column, row) == kind;
            }
            if (!ok || selectedCells != 1) {
                ADD_FAILURE() << w.year << "-" << w.month << "-" << selected << ", week start "
                              << weekStartAt << ": the grid differs";
                ++failures;
            }
        }
    }
    // Today's day lowered to fit another month of the year.
    LocalTime today;
    today.year = w.year;
    today.month = w.month == 1 ? 12 : 1;
    today.day = 31;
    const MonthGrid shown = ShowMonth(w.month, today, 0, months);
    if (shown.selectedDay != (length < 31 ? length : 31)) {
        ADD_FAILURE() << w.year << "-" << w.month << ": the 31st shown as "
                      << int(shown.selectedDay);
        ++failures;
    }
    return failures;
}

// Walks every month; `everyDate(year)` says which years also build the
// grid of every single date.
template <typename EveryDate>
void WalkTheRange(EveryDate everyDate) {
    const MonthNames months = Months();
    Walk w;
    int failures = 0;
    for (; w.year <= kLastYear && failures < 20; ++w.year) {
        if (w.serial != DaysBeforeYear(w.year)) {
            ADD_FAILURE() << w.year << " starts on day " << w.serial << ", not "
                          << DaysBeforeYear(w.year);
            return;
        }
        // Two dates everyone knows: 1 January 1970 was a Thursday, 1 January
        // 2000 a Saturday.
        if ((w.year == 1970 && w.weekDay != 4) || (w.year == 2000 && w.weekDay != 6)) {
            ADD_FAILURE() << "the walk lost its week days by " << w.year;
            return;
        }
        const bool all = everyDate(w.year);
        for (w.month = 1; w.month <= 12; ++w.month) {
            failures += CheckMonth(w, months, all);
            const int length = OwnMonthLength(w.year, w.month);
            w.serial += length;
            w.weekDay = (w.weekDay + length) % 7;
            w.previousLength = length;
        }
    }
    EXPECT_EQ(w.year, kLastYear + 1) << "stopped after 20 failures";
    EXPECT_EQ(w.serial, DaysBeforeYear(kLastYear + 1));
}

// Every month of the range, both week starts, every cell; the grid of every
// single date in the years a calendar is most often shown for, at the
// centuries' rules and at the ends of the range.
TEST(MonthModelEveryDate, EveryMonthAndTheDatesOfSampledYears) {
    WalkTheRange([](int year) {
        return (year >= 1999 && year <= 2041) || year % 100 == 0 || year % 997 == 0 ||
               year <= 1604 || year >= kLastYear - 3;
    });
}

// The grid of every date of the range: the long form, run by scripts/fuzz
// (month_model), about a minute under the sanitizers.
TEST(MonthModelEveryDate, DISABLED_TheGridOfEveryDate) {
    WalkTheRange([](int) { return true; });
}

} // namespace
} // namespace tw
