/*
 * Turns a time into the face's glyph string and finishes the text line's time. Both functions flip
 * blink phases in the caller's FaceState on each call, so an extra call within a tick disturbs the
 * blinking. The strings are returned, not stored in the state here.
 */
#include "glyph_string.h"

#include "render/time_format.h"

namespace tw {

namespace {

void AppendTwoDigits(std::string& out, int value) {
    out.push_back(static_cast<char>('0' + value / 10 % 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

char Toggled(char colon) {
    return colon == ':' ? ' ' : ':';
}

} // namespace

std::string BuildGlyphString(FaceState& state, const ClockConfig& settings, const LocalTime& time,
                             bool anyAlarmRinging, bool dayNightShown) {
    // The start hour is included and the end hour is not: 7 and 19 make 07:00 to 18:59 day.
    if (dayNightShown) {
        state.isDaytime =
            settings.daysStartHour <= time.hour && time.hour < settings.nightsStartHour;
    }

    int hour = time.hour;
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    if (!settings.hours24)
        hour = hour % 12 == 0 ? 12 : hour % 12;

    std::string glyphs;
    if (hour < 10) {
        glyphs.push_back(settings.suppressZeros ? '_' : '0');
        glyphs.push_back(static_cast<char>('0' + hour));
    } else {
        AppendTwoDigits(glyphs, hour);
    }

    state.separatorGlyph = settings.blinking ? Toggled(state.separatorGlyph) : ':';
    glyphs.push_back(state.separatorGlyph);

    // Alternates while an alarm rings; otherwise it is true after each call.
    state.alarmIconPhase = !(state.alarmIconPhase && anyAlarmRinging);

    AppendTwoDigits(glyphs, time.minute);
    if (settings.showSeconds) {
        glyphs.push_back('.');
        AppendTwoDigits(glyphs, time.second);
    }

    // The marker comes from the unconverted hour, so 00:05 at position 0 gives "a12:05". Other
    // positions add none.
    if (settings.amPmPosition == 0 || settings.amPmPosition == 1) {
        char marker = settings.hours24 ? 'h' : (time.hour < 12 ? 'a' : 'p');
        if (settings.amPmPosition == 0)
            glyphs.insert(glyphs.begin(), marker);
        else
            glyphs.push_back(marker);
    }
    return glyphs;
}

std::string TickTextTime(FaceState& state, const std::string& timeFormat, const LocalTime& time,
                         LocalePort& locale) {
    std::string text = FormatTextTime(timeFormat, time, locale);
    state.textColon = Toggled(state.textColon);
    // One pass, so a "*" made from code 1 is not taken for a colon afterwards.
    for (char& c : text) {
        if (c == '*')
            c = state.textColon;
        else if (c == '\x01')
            c = '*';
    }
    return text;
}

} // namespace tw
