/*
 * Draws a moment, a language and a format from the case, then formats it directly and again
 * through the clock's preparation and tick. Both ways are run twice to show that the text depends
 * only on what goes in, and the lengths are held to bounds worked out here. The format is read
 * last because it takes all the bytes that are left.
 */
#include <algorithm>
#include <string>

#include "checks.h"
#include "config/clock_config.h"
#include "config/time_format_prep.h"
#include "fuzz_input.h"
#include "render/glyph_string.h"
#include "render/locale_tables.h"
#include "render/time_format.h"

namespace fuzzcheck {

namespace {

// Any moment the system's clock can give.
tw::LocalTime AnyMoment(FuzzInput& in) {
    tw::LocalTime t;
    t.year = in.Between(1601, 30827);
    t.month = in.Between(1, 12);
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    // The table gives February 29 days, cut to 28 outside leap years: 2000 keeps 29, 2100 does
    // not.
    const int days = t.month == 2 && !leap ? 28 : kDays[t.month - 1];
    t.day = in.Between(1, days);
    // Worked out from the date and not drawn, so the weekday always agrees with it.
    t.dayOfWeek = tw::DayOfWeek(t.year, t.month, t.day);
    t.hour = in.Between(0, 23);
    t.minute = in.Between(0, 59);
    t.second = in.Between(0, 59);
    return t;
}

// The longest text one character of a format can give at this moment.
std::size_t LongestPiece(tw::LocalePort& locale, const tw::LocalTime& t) {
    std::size_t most = 16; // a number, a marker
    auto take = [&most](const std::string& s) { most = std::max(most, s.size()); };
    take(locale.ShortDate(t) + " " + locale.LongTime(t));
    take(locale.LongDate(t));
    take(locale.ShortTime(t));
    take(locale.AmPm(false));
    take(locale.AmPm(true));
    for (int d = 0; d < 7; ++d)
        take(locale.DayName(d, true));
    for (int m = 1; m <= 12; ++m)
        take(locale.MonthName(m, true));
    return most;
}

std::string Failure(const std::string& what, const std::string& format) {
    return what + " for the format \"" + format + "\"";
}

} // namespace

std::string CheckTimeFormat(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const tw::LocalTime t = AnyMoment(in);
    const bool russian = in.Bit();
    const std::string format(in.Rest());
    tw::TableLocale locale(russian ? tw::LocaleLanguage::Russian : tw::LocaleLanguage::English);

    const std::string once = tw::FormatTextTime(format, t, locale);
    if (tw::FormatTextTime(format, t, locale) != once)
        return Failure("two different texts", format);
    // Each character may give at most the longest piece: with a piece of 20 bytes, three
    // characters allow 60. An empty format must give an empty text.
    if (once.size() > format.size() * LongestPiece(locale, t))
        return Failure("a text of " + std::to_string(once.size()) + " bytes", format);

    // The way the loader and the tick take it: trimmed, prepared, then
    // formatted with the blinking colon.
    tw::ClockConfig config;
    // A longer format loses its tail, which leaves the last byte of the array for a terminator.
    const std::size_t kept = std::min(format.size(), sizeof config.userTimeFormat - 1);
    std::copy_n(format.data(), kept, config.userTimeFormat);
    std::string prepared = tw::EffectiveTimeFormat(config);
    tw::PrepareTextTimeFormat(prepared);
    if (prepared.size() > kept + 32) // an empty one becomes the built-in format
        return Failure("a prepared format of " + std::to_string(prepared.size()) + " bytes",
                       format);
    // The tick takes a state it may change, so each run starts from a fresh one; sharing it could
    // make the two texts differ.
    tw::FaceState first, second;
    const std::string tick = tw::TickTextTime(first, prepared, t, locale);
    if (tw::TickTextTime(second, prepared, t, locale) != tick)
        return Failure("two different ticks", format);
    if (tick.find('\x01') != std::string::npos)
        return Failure("a code 1 left in the tick's text", format);
    // Blinking may swap a character but not add or drop one, so the text keeps its length from
    // tick to tick.
    if (tick.size() != tw::FormatTextTime(prepared, t, locale).size())
        return Failure("the tick's text of another length", format);
    return {};
}

} // namespace fuzzcheck
