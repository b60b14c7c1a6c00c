// The local date and time as the clock receives it: the core never reads
// the clock itself.
#pragma once

namespace tw {

struct LocalTime {
    int year = 2000;
    int month = 1;     // 1-12
    int day = 1;       // 1-31
    int dayOfWeek = 6; // 0 Sunday .. 6 Saturday
    int hour = 0;      // 0-23
    int minute = 0;
    int second = 0;
};

// Day of the week of a Gregorian date, 0 = Sunday.
int DayOfWeek(int year, int month, int day);

} // namespace tw
