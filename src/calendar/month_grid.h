// The month the calendar shows: 7 x 6 day numbers with the neighbouring
// months' days around the month, the day it was built for, and the month
// and year texts.
#pragma once

#include <cstdint>
#include <string>

#include "calendar/calendar_names.h"
#include "base/local_time.h"

namespace tw {

struct MonthGrid {
    std::uint8_t cell[7][6] = {}; // [column][row], columns follow kKeyWeekStartAt; 0 = empty
    std::uint8_t selectedDay = 0; // day of the month of the date the grid was built for
    std::string monthText;        // that month's full name, first letter raised
    std::string yearText;         // that year with four digits
};

enum class CellKind {
    Empty,
    OtherMonth, // a day of the month before or after
    Selected,   // the selected day of the shown month
    Plain,
};

int DaysInMonth(int year, int month);

// The grid of `date`'s month (its year, month and day are read), with the
// first column Monday for kKeyWeekStartAt 0 and Sunday for 1.
MonthGrid BuildMonthGrid(const LocalTime& date, int weekStartAt, const MonthNames& months);

// Month 1-12 of today's year, with today's day lowered until it exists in
// that month: the 31st shows the 30th of April.
MonthGrid ShowMonth(int month, const LocalTime& today, int weekStartAt, const MonthNames& months);

// Row 0 above 16 and rows 4 and 5 below 14 are the neighbours' days.
CellKind CellKindOf(const MonthGrid& grid, int column, int row);

// Columns 0-6 from the left: Sunday, and Saturday too with kKeyWeekendDays 0.
bool IsWeekendColumn(int column, int weekStartAt, int weekendDays);

} // namespace tw
