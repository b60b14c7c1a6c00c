// Moments for the core's tests: the clock never reads the time itself.
#pragma once

#include "base/local_time.h"

namespace tw::fakes {

inline LocalTime Moment(int year, int month, int day, int hour, int minute, int second) {
    LocalTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.dayOfWeek = DayOfWeek(year, month, day);
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

// A time of day on Friday, 18 December 2026.
inline LocalTime At(int hour, int minute, int second) {
    return Moment(2026, 12, 18, hour, minute, second);
}

} // namespace tw::fakes
