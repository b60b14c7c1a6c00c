// Fixed English and Russian locale texts, as Windows gives them for en-US
// and ru-RU: for the authors' tools and the core's tests.
#pragma once

#include "render/locale_port.h"

namespace tw {

enum class LocaleLanguage { English, Russian };

class TableLocale : public LocalePort {
public:
    explicit TableLocale(LocaleLanguage language) : language_(language) {}
    std::string DayName(int dayOfWeek, bool full) override;
    std::string MonthName(int month, bool full) override;
    std::string ShortDate(const LocalTime& t) override;
    std::string LongDate(const LocalTime& t) override;
    std::string ShortTime(const LocalTime& t) override;
    std::string LongTime(const LocalTime& t) override;
    std::string AmPm(bool pm) override;

private:
    LocaleLanguage language_;
};

} // namespace tw
