/*
 * Answers locale questions from the Windows user default locale. Day names, month names and am/pm
 * markers are read directly as ANSI text, while dates and times are formatted as wide text and
 * then converted by FromWide. A Windows call that fails ends in an empty string, so callers get no
 * separate error.
 */
#include "render/system_locale_win.h"

#include <windows.h>

namespace tw {

namespace {

std::string LocaleText(LCTYPE type) {
    char text[128] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof text) <= 0)
        return {};
    return text;
}

// The milliseconds stay zero. Fields are narrowed without a check; a date Windows rejects, such as
// month 13, makes the format call fail.
SYSTEMTIME AsSystemTime(const LocalTime& t) {
    SYSTEMTIME s = {};
    s.wYear = static_cast<WORD>(t.year);
    s.wMonth = static_cast<WORD>(t.month);
    s.wDay = static_cast<WORD>(t.day);
    s.wDayOfWeek = static_cast<WORD>(t.dayOfWeek);
    s.wHour = static_cast<WORD>(t.hour);
    s.wMinute = static_cast<WORD>(t.minute);
    s.wSecond = static_cast<WORD>(t.second);
    return s;
}

// Some locales put narrow no-break spaces into their formats, which the
// ANSI code page lacks: they become plain spaces, not "?".
std::string FromWide(const wchar_t* text) {
    std::wstring wide(text);
    for (wchar_t& c : wide) {
        if (c == 0x202F || c == 0x00A0 || c == 0x2009)
            c = L' ';
    }
    char out[256] = {};
    // Length -1 converts the terminator as well, so `out` is a complete C string. A result longer
    // than the buffer returns 0 and becomes the empty string.
    int n = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, out, sizeof out, nullptr, nullptr);
    return n > 0 ? out : std::string();
}

} // namespace

// Sunday is 0, and other numbers wrap, negative ones too: 0 gives index 6, 1 gives index 0, and -1
// gives 5, Saturday. Adding the index works because the seven day constants are consecutive.
std::string SystemLocale::DayName(int dayOfWeek, bool full) {
    // The locale counts from Monday = 1.
    int index = (((dayOfWeek % 7) + 7) % 7 + 6) % 7;
    return LocaleText((full ? LOCALE_SDAYNAME1 : LOCALE_SABBREVDAYNAME1) + index);
}

std::string SystemLocale::MonthName(int month, bool full) {
    // Without this check a full month 13 would reach the constant after LOCALE_SMONTHNAME12, which
    // is the abbreviated January.
    if (month < 1 || month > 12)
        return {};
    return LocaleText((full ? LOCALE_SMONTHNAME1 : LOCALE_SABBREVMONTHNAME1) + (month - 1));
}

std::string SystemLocale::ShortDate(const LocalTime& t) {
    SYSTEMTIME s = AsSystemTime(t);
    wchar_t text[128] = {};
    if (GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &s, nullptr, text, 128) <= 0)
        return {};
    return FromWide(text);
}

std::string SystemLocale::LongDate(const LocalTime& t) {
    SYSTEMTIME s = AsSystemTime(t);
    wchar_t text[128] = {};
    if (GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &s, nullptr, text, 128) <= 0)
        return {};
    return FromWide(text);
}

std::string SystemLocale::ShortTime(const LocalTime& t) {
    SYSTEMTIME s = AsSystemTime(t);
    wchar_t text[128] = {};
    if (GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &s, nullptr, text, 128) <= 0)
        return {};
    return FromWide(text);
}

std::string SystemLocale::LongTime(const LocalTime& t) {
    SYSTEMTIME s = AsSystemTime(t);
    wchar_t text[128] = {};
    if (GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &s, nullptr, text, 128) <= 0)
        return {};
    return FromWide(text);
}

std::string SystemLocale::AmPm(bool pm) {
    return LocaleText(pm ? LOCALE_S2359 : LOCALE_S1159);
}

} // namespace tw
