// The font rules: a font without a size is the host's default font, drawn
// text is rendered at three times its size (and reduced by the text filter),
// and every record gets a handle of its own.
#pragma once

#include "config/clock_config.h"
#include "config/font_port.h"

namespace tw {

// Size 0 means no font is set: the whole record becomes the host's default.
void DefaultFontIfUnset(HostFont& font, const HostFont& hostDefault);

// kKeyTextFont as read: the setting (defaulted), and textFont, at three times
// its size with its own handle.
void PrepareTextFont(ClockConfig& config, const HostFont& hostDefault, FontPort& fonts);

// kKeyDaysFont, kKeyTodayFont, kKeyDaysOfTheWeekFont, kKeyMonthFont and
// kKeyYearFont, in this order: defaulted, tripled, each with its own handle.
void PrepareCalendarFonts(ClockConfig& config, const HostFont& hostDefault, FontPort& fonts);

// measureFont lives only while the text time is measured.
void MakeMeasureFont(ClockConfig& config, FontPort& fonts);
void ReleaseMeasureFont(ClockConfig& config, FontPort& fonts);

// The stop's order: kKeyTextFont, kKeyDaysFont, kKeyTodayFont,
// kKeyDaysOfTheWeekFont, kKeyMonthFont, kKeyYearFont.
void ReleaseConfigFonts(ClockConfig& config, FontPort& fonts);

} // namespace tw
