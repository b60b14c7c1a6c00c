// Once a second the time becomes the glyph string that the picture face
// draws, and the text time of the optional text line; the blink phases and
// the day/night state live here between ticks.
#pragma once

#include <string>

#include "config/clock_config.h"
#include "base/local_time.h"
#include "render/locale_port.h"

namespace tw {

struct FaceState {
    char separatorGlyph = ':';
    char textColon = ':';
    bool alarmIconPhase = true;
    bool isDaytime = false;
    std::string glyphs;      // the current glyph string
    std::string textTime;    // the current text time
    int decorativeFrame = 0; // advanced by every composition of the face
    int weekDayIndex = 0;    // today's cell of the week-day strip, set on a change of date
};

// Advances the blink phases once and returns the glyph string of `time`, from
// kKey24HoursFormat, kKeySuppresZeros, kKeyBlinking, kKeyShowSeconds, "AM/PM
// Position", kKeyDaysStartHour and kKeyNightsStartHour. Glyph codes: "0".."9"
// digits, "_" a blank leading digit, ":" and " " the separator's two phases,
// "." the comma before the seconds, "a"/"p" the 12-hour markers and "h" the
// 24-hour marker.
std::string BuildGlyphString(FaceState& state, const ClockConfig& settings, const LocalTime& time,
                             bool anyAlarmRinging, bool dayNightShown);

// The text time of one tick: the prepared format applied to `time`, the
// blinking colon toggled, every "*" made the colon and every code 1 a "*".
std::string TickTextTime(FaceState& state, const std::string& timeFormat, const LocalTime& time,
                         LocalePort& locale);

} // namespace tw
