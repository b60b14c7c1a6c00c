// scripts/tool month YYYY-MM-DD [--week-start 0|1]
// Prints the month grid the calendar shows for that selected date: six rows
// of seven days, "*" after a neighbouring month's day, "!" after the
// selected day.
#include <cctype>
#include <cstdio>
#include <string>

#include "calendar/month_grid.h"
#include "render/locale_tables.h"

namespace {

// Returns 2, the exit code for bad arguments, and writes to stderr so that stdout carries nothing
// but a grid.
int Usage() {
    std::fprintf(stderr, "usage: scripts/tool month YYYY-MM-DD [--week-start 0|1]\n"
                         "  Prints the calendar's month grid for that selected date.\n"
                         "  --week-start  0: weeks from Monday; 1: from Sunday (default 1, as the\n"
                         "                clock without a \"Week Start At\" setting)\n");
    return 2;
}

// Checks the shape first, then the digits, then the ranges. std::stoi therefore sees only digits
// and cannot throw, and DaysInMonth is reached only with a month from 1 to 12. "2023-02-29" has
// the right shape but fails because that February has 28 days. A range failure leaves the rejected
// numbers in `date`, so use it only on true.
bool ParseDate(const std::string& text, tw::LocalTime& date) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast matters: isdigit is undefined for the negative values a plain char can hold.
        if (i != 4 && i != 7 && !std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    date.year = std::stoi(text.substr(0, 4));
    date.month = std::stoi(text.substr(5, 2));
    date.day = std::stoi(text.substr(8, 2));
    if (date.year < 1601 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > tw::DaysInMonth(date.year, date.month))
        return false;
    // Derived from the checked date, so the weekday cannot disagree with it.
    date.dayOfWeek = tw::DayOfWeek(date.year, date.month, date.day);
    return true;
}

// The grid is indexed by column first, then row. A mark follows its number directly, as in "8 9
// 10! 11", and the row ends without a space.
std::string Row(const tw::MonthGrid& grid, int row) {
    std::string line;
    for (int column = 0; column < 7; ++column) {
        if (column > 0)
            line += ' ';
        line += std::to_string(grid.cell[column][row]);
        switch (tw::CellKindOf(grid, column, row)) {
            case tw::CellKind::OtherMonth: line += '*'; break;
            case tw::CellKind::Selected: line += '!'; break;
            case tw::CellKind::Empty:
            case tw::CellKind::Plain: break;
        }
    }
    return line;
}

} // namespace

int main(int argc, char** argv) {
    int weekStart = 1;
    std::string dateText;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // As the last argument the option has no value; it then fails this test and, starting with
        // a dash, ends in the usage branch.
        if (arg == "--week-start" && i + 1 < argc) {
            std::string value = argv[++i];
            if (value != "0" && value != "1")
                return Usage();
            weekStart = value == "1" ? 1 : 0;
        } else if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else if (positional == 0 && (arg.empty() || arg[0] != '-')) {
            // An empty argument is accepted as the date here and refused later by ParseDate. A
            // second date goes to the usage branch.
            dateText = arg;
            ++positional;
        } else {
            return Usage();
        }
    }
    if (positional != 1)
        return Usage();
    tw::LocalTime date;
    if (!ParseDate(dateText, date)) {
        std::fprintf(stderr, "month: \"%s\" is not a date of the form YYYY-MM-DD\n",
                     dateText.c_str());
        return 2;
    }
    // The names only feed the month text, which is not printed.
    tw::TableLocale english(tw::LocaleLanguage::English);
    const tw::MonthNames months = tw::BuildCalendarNames(english, weekStart, 1).months;
    const tw::MonthGrid grid = tw::BuildMonthGrid(date, weekStart, months);
    // Six rows are printed for every month, even if the last holds only the next month's days.
    for (int row = 0; row < 6; ++row)
        std::printf("%s\n", Row(grid, row).c_str());
    return 0;
}
