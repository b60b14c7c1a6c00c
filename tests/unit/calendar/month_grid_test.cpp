/*
 * Checks the six rows of seven days that make up a month's page. BuildMonthGrid fills them for a
 * given date, with days of the neighbouring months around it, and CellKindOf tells which cells are
 * foreign, selected or empty. ShowMonth does the same for another month of today's year, after
 * fitting today's day into it. RowsOf turns a grid into text, so whole pages can be compared and
 * read when they differ.
 */
#include "calendar/month_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/test_time.h"
#include "render/locale_tables.h"

namespace tw {
namespace {

using fakes::Moment;
using Rows = std::vector<std::string>;

MonthNames EnglishMonths() {
    TableLocale locale(LocaleLanguage::English);
    return BuildCalendarNames(locale, 0, 3).months;
}

// Each row as its seven numbers, a neighbour's day marked "*".
Rows RowsOf(const MonthGrid& g) {
    // Cells are indexed by column first, then row, so the row loop has to be the outer one to give
    // lines as seen on screen.
    Rows rows;
    for (int row = 0; row < 6; ++row) {
        std::string line;
        for (int column = 0; column < 7; ++column) {
            if (column > 0)
                line += ' ';
            line += std::to_string(g.cell[column][row]);
            if (CellKindOf(g, column, row) == CellKind::OtherMonth)
                line += '*';
        }
        rows.push_back(line);
    }
    return rows;
}

TEST(BuildMonthGrid, KnownMonths) {
    // Row 0 starts with at least one day of the month before: if the 1st falls in the first
    // column, a whole foreign week goes above it. The worst case is 7 foreign days and 31 own
    // ones, 38 of the 42 cells, so the page also ends with days of the next month. January 2024
    // from Sunday has its 1st in column 1, after a single 31.
    struct Case {
        const char* name;
        LocalTime date;
        int weekStartAt;
        Rows rows;
    } cases[] = {
        {"January 2024 from Monday (the 1st is a Monday)",
         Moment(2024, 1, 10, 0, 0, 0),
         0,
         {"25* 26* 27* 28* 29* 30* 31*", "1 2 3 4 5 6 7", "8 9 10 11 12 13 14",
          "15 16 17 18 19 20 21", "22 23 24 25 26 27 28", "29 30 31 1* 2* 3* 4*"}},
        {"January 2024 from Sunday",
         Moment(2024, 1, 10, 0, 0, 0),
         1,
         {"31* 1 2 3 4 5 6", "7 8 9 10 11 12 13", "14 15 16 17 18 19 20", "21 22 23 24 25 26 27",
          "28 29 30 31 1* 2* 3*", "4* 5* 6* 7* 8* 9* 10*"}},
        {"September 2024 from Sunday starts in the first column: a whole week of August",
         Moment(2024, 9, 1, 0, 0, 0),
         1,
         {"25* 26* 27* 28* 29* 30* 31*", "1 2 3 4 5 6 7", "8 9 10 11 12 13 14",
          "15 16 17 18 19 20 21", "22 23 24 25 26 27 28", "29 30 1* 2* 3* 4* 5*"}},
        {"February 2026 from Sunday: four full weeks, then a whole week of March",
         Moment(2026, 2, 14, 0, 0, 0),
         1,
         {"25* 26* 27* 28* 29* 30* 31*", "1 2 3 4 5 6 7", "8 9 10 11 12 13 14",
          "15 16 17 18 19 20 21", "22 23 24 25 26 27 28", "1* 2* 3* 4* 5* 6* 7*"}},
        {"March 2024 from Monday (a Friday): the 29 days of a leap February before it",
         Moment(2024, 3, 5, 0, 0, 0),
         0,
         {"26* 27* 28* 29* 1 2 3", "4 5 6 7 8 9 10", "11 12 13 14 15 16 17", "18 19 20 21 22 23 24",
          "25 26 27 28 29 30 31", "1* 2* 3* 4* 5* 6* 7*"}},
        {"March 2025 from Monday (a Saturday): a common February",
         Moment(2025, 3, 5, 0, 0, 0),
         0,
         {"24* 25* 26* 27* 28* 1 2", "3 4 5 6 7 8 9", "10 11 12 13 14 15 16",
          "17 18 19 20 21 22 23", "24 25 26 27 28 29 30", "31 1* 2* 3* 4* 5* 6*"}},
        {"September 2024 from Monday (a Sunday): one day of the month in row 0",
         Moment(2024, 9, 30, 0, 0, 0),
         0,
         {"26* 27* 28* 29* 30* 31* 1", "2 3 4 5 6 7 8", "9 10 11 12 13 14 15",
          "16 17 18 19 20 21 22", "23 24 25 26 27 28 29", "30 1* 2* 3* 4* 5* 6*"}},
    };
    for (const Case& c : cases) {
        MonthGrid g = BuildMonthGrid(c.date, c.weekStartAt, EnglishMonths());
        EXPECT_EQ(RowsOf(g), c.rows) << c.name;
        EXPECT_EQ(g.selectedDay, c.date.day) << c.name;
    }
}

TEST(BuildMonthGrid, TextsOfTheDate) {
    // The year is padded to four digits, so 987 reads "0987".
    MonthGrid g = BuildMonthGrid(Moment(987, 7, 4, 0, 0, 0), 0, EnglishMonths());
    EXPECT_EQ(g.monthText, "July");
    EXPECT_EQ(g.yearText, "0987");
    EXPECT_EQ(g.selectedDay, 4);
}

TEST(CellKindOf, SelectedDayOnlyInTheShownMonth) {
    MonthGrid g = BuildMonthGrid(Moment(2024, 1, 2, 0, 0, 0), 1, EnglishMonths());
    // Row 4 shows 1-3 February: grey, even though 2 is the selected day.
    EXPECT_EQ(CellKindOf(g, 5, 4), CellKind::OtherMonth);
    // Row 0 reads 31, 1, 2, 3 and so on from Sunday, so column 2 is the selected 2nd and column 3
    // a plain day.
    EXPECT_EQ(CellKindOf(g, 2, 0), CellKind::Selected);
    EXPECT_EQ(CellKindOf(g, 3, 0), CellKind::Plain);
    // A grid that was never built has empty cells, not foreign ones.
    MonthGrid empty;
    EXPECT_EQ(CellKindOf(empty, 0, 0), CellKind::Empty);
}

TEST(ShowMonth, TodaysDayLoweredToFitTheMonth) {
    // The day is the smaller of today's day and the length of the month: the 31st becomes 30 in
    // April and 29 or 28 in February, while the 18th stays.
    struct Case {
        LocalTime today;
        int month;
        int selectedDay;
        const char* monthText;
    } cases[] = {
        {Moment(2024, 1, 31, 9, 0, 0), 4, 30, "April"},
        {Moment(2024, 1, 31, 9, 0, 0), 2, 29, "February"}, // leap year
        {Moment(2025, 1, 31, 9, 0, 0), 2, 28, "February"},
        {Moment(2100, 3, 30, 9, 0, 0), 2, 28, "February"}, // not leap: divisible by 100
        {Moment(2000, 3, 30, 9, 0, 0), 2, 29, "February"}, // leap: divisible by 400
        {Moment(2024, 5, 31, 9, 0, 0), 12, 31, "December"},
        {Moment(2024, 5, 18, 9, 0, 0), 6, 18, "June"},
    };
    for (const Case& c : cases) {
        MonthGrid g = ShowMonth(c.month, c.today, 0, EnglishMonths());
        EXPECT_EQ(g.selectedDay, c.selectedDay) << c.monthText << " from " << c.today.day;
        EXPECT_EQ(g.monthText, c.monthText);
        EXPECT_EQ(g.yearText, std::to_string(c.today.year));
        // The marked cell holds that day of the shown month.
        int marked = 0;
        for (int column = 0; column < 7; ++column) {
            for (int row = 0; row < 6; ++row) {
                // The number alone is not enough. In April 2024 from Monday, row 0 holds 25 to 31
                // March, so a foreign 30 stands on the same page as the selected 30 April and must
                // not be marked.
                if (CellKindOf(g, column, row) == CellKind::Selected) {
                    ++marked;
                    EXPECT_EQ(g.cell[column][row], c.selectedDay);
                }
            }
        }
        EXPECT_EQ(marked, 1) << c.monthText;
    }
}

TEST(ShowMonth, The30thOfAprilFallsWhereTheGridOfThatDatePutsIt) {
    // January's 31st is lowered to 30, so this page must equal the one built directly for 30
    // April.
    MonthGrid shown = ShowMonth(4, Moment(2024, 1, 31, 0, 0, 0), 1, EnglishMonths());
    MonthGrid built = BuildMonthGrid(Moment(2024, 4, 30, 0, 0, 0), 1, EnglishMonths());
    EXPECT_EQ(RowsOf(shown), RowsOf(built));
    EXPECT_EQ(shown.selectedDay, 30);
}

TEST(IsWeekendColumn, BothWeekStartsAndBothWeekends) {
    // The weekend follows the weekday and not the position: with Sunday first, Sunday is column 0
    // and Saturday column 6, so the two stand at opposite ends.
    struct Case {
        int weekStartAt;
        int weekendDays;
        const char* columns; // "x" for a weekend column, from the left
    } cases[] = {
        {0, 0, ".....xx"}, // Monday first, Saturday and Sunday
        {0, 1, "......x"}, // Monday first, Sunday only
        {1, 0, "x.....x"}, // Sunday first, Saturday and Sunday
        {1, 1, "x......"}, // Sunday first, Sunday only
    };
    for (const Case& c : cases) {
        std::string got;
        for (int column = 0; column < 7; ++column)
            got += IsWeekendColumn(column, c.weekStartAt, c.weekendDays) ? 'x' : '.';
        EXPECT_EQ(got, c.columns) << c.weekStartAt << " " << c.weekendDays;
    }
}

TEST(DaysInMonth, LeapYearsAndEveryMonth) {
    // Months count from 1 and the array from 0, hence the m - 1 below.
    const int common[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(DaysInMonth(2023, m), common[m - 1]) << m;
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    // Divisible by 100 but not by 400, so a common year, unlike 2000.
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
}

} // namespace
} // namespace tw
