/*
 * Fills a 7 x 6 table of day numbers in three passes: the month's own days, then the previous
 * month's backwards into row 0, then the next month's forwards into rows 4 and 5. A zero marks a
 * free cell for the later passes, so the month's own days must go in first. CellKindOf tells the
 * months apart by row and value alone, because the grid stores no owner for a cell.
 */
#include "calendar/month_grid.h"

#include <algorithm>
#include <cstdio>

namespace tw {

namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Monday = 1 .. Sunday = 7.
int IsoDayOfWeek(int year, int month, int day) {
    // The double remainder keeps the result in 0 to 6 even for a negative input: -1 becomes 6.
    const int sundayFirst = ((DayOfWeek(year, month, day) % 7) + 7) % 7;
    return sundayFirst == 0 ? 7 : sundayFirst;
}

} // namespace

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 31;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

MonthGrid BuildMonthGrid(const LocalTime& date, int weekStartAt, const MonthNames& months) {
    const int month = std::clamp(date.month, 1, 12);
    const int n = DaysInMonth(date.year, month);
    const int w = weekStartAt == 1 ? 1 : 0;
    MonthGrid g;
    g.selectedDay = static_cast<std::uint8_t>(std::clamp(date.day, 1, n));
    g.monthText = UpperFirstAscii(months[month - 1]);
    char year[16];
    std::snprintf(year, sizeof year, "%04d", date.year);
    g.yearText = year;

    const int f = IsoDayOfWeek(date.year, month, 1);
    const int p = month == 1 ? 31 : DaysInMonth(date.year, month - 1);
    const int firstColumnDay = w == 1 ? 7 : 1;
    auto put = [&g](int column, int row, int value) {
        g.cell[column][row] = static_cast<std::uint8_t>(value);
    };

    // Row 0 holds the first days unless the month starts in the first
    // column; with a Sunday start the column of j = f gets 0 here and the
    // last day of the month before below.
    int k = 0;
    if (f != firstColumnDay) {
        for (int j = 1; j <= 7; ++j) {
            if (j >= f) {
                ++k;
                // With the 1st on a Wednesday, f is 3. A Monday start puts 1 in column 2 and
                // leaves k at 5, so row 1 opens with 6; a Sunday start puts 1 in column 3 and
                // leaves k at 4, so row 1 opens with 5.
                put(j - 1, 0, j - f + 1 - w);
            }
        }
        k -= w;
    }
    for (int row = 1; row <= 5; ++row) {
        for (int j = 1; j <= 7; ++j) {
            if (k + j <= n)
                put(j - 1, row, k + j);
        }
        k += 7;
    }
    // The month before, backwards from the last empty cell of row 0.
    int before = p;
    for (int column = 6; column >= 0; --column) {
        if (g.cell[column][0] == 0)
            put(column, 0, before--);
    }
    // The month after, forwards through rows 4 and 5.
    int after = 1;
    for (int row = 4; row <= 5; ++row) {
        for (int column = 0; column < 7; ++column) {
            if (g.cell[column][row] == 0)
                put(column, row, after++);
        }
    }
    return g;
}

MonthGrid ShowMonth(int month, const LocalTime& today, int weekStartAt, const MonthNames& months) {
    LocalTime date = today;
    date.month = std::clamp(month, 1, 12);
    date.day = std::min(today.day, DaysInMonth(today.year, date.month));
    date.dayOfWeek = DayOfWeek(date.year, date.month, date.day);
    return BuildMonthGrid(date, weekStartAt, months);
}

CellKind CellKindOf(const MonthGrid& grid, int column, int row) {
    const int value = grid.cell[column][row];
    if (value == 0)
        return CellKind::Empty;
    // Own days in row 0 reach 6 at most and the previous month's start at 22 or later; in rows 4
    // and 5 own days start at 22 or later and the next month's end by 13. This test precedes the
    // selected one because a neighbour's day can carry the same number.
    if ((row == 0 && value > 16) || (row >= 4 && value < 14))
        return CellKind::OtherMonth;
    if (value == grid.selectedDay)
        return CellKind::Selected;
    return CellKind::Plain;
}

bool IsWeekendColumn(int column, int weekStartAt, int weekendDays) {
    const bool twoDays = weekendDays == 0;
    if (weekStartAt == 1)
        return column == 0 || (twoDays && column == 6);
    return column == 6 || (twoDays && column == 5);
}

} // namespace tw
