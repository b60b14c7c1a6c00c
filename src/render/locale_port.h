// The system locale's texts: names and the short and long formats, in the
// plugin's code page. On Windows the user's locale; natively fixed tables.
#pragma once

#include <string>

#include "base/local_time.h"

namespace tw {

class LocalePort {
public:
    virtual ~LocalePort() = default;
    virtual std::string DayName(int dayOfWeek, bool full) = 0; // 0 Sunday
    virtual std::string MonthName(int month, bool full) = 0;   // 1-12, the nominative form
    virtual std::string ShortDate(const LocalTime& t) = 0;
    virtual std::string LongDate(const LocalTime& t) = 0;
    virtual std::string ShortTime(const LocalTime& t) = 0;
    virtual std::string LongTime(const LocalTime& t) = 0;
    virtual std::string AmPm(bool pm) = 0; // the locale's designators
};

} // namespace tw
