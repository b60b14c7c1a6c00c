// The user's locale as the text time and the calendar show it, in the
// ANSI code page.
#pragma once

#include "render/locale_port.h"

namespace tw {

class SystemLocale final : public LocalePort {
public:
    std::string DayName(int dayOfWeek, bool full) override;
    std::string MonthName(int month, bool full) override;
    std::string ShortDate(const LocalTime& t) override;
    std::string LongDate(const LocalTime& t) override;
    std::string ShortTime(const LocalTime& t) override;
    std::string LongTime(const LocalTime& t) override;
    std::string AmPm(bool pm) override;
};

} // namespace tw
