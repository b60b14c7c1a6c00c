/*
 * Refreshes the glyph string and text line that the next frame draws, and maps a day of the week
 * to its cell.
 */
#include "render/face_tick.h"

namespace tw {

void FaceTick(FaceState& state, const ClockConfig& c, const FaceGeometry& g, const LocalTime& now,
              LocalePort& locale, bool anyAlarmRinging) {
    state.glyphs = BuildGlyphString(state, c, now, anyAlarmRinging, g.dayNightShown);
    state.textTime = TickTextTime(state, c.timeFormat, now, locale);
}

void EnsureGlyphString(FaceState& state, const ClockConfig& c, const FaceGeometry& g,
                       const LocalTime& now, bool anyAlarmRinging) {
    if (state.glyphs.empty())
        state.glyphs = BuildGlyphString(state, c, now, anyAlarmRinging, g.dayNightShown);
}

int WeekDayIndex(int dayOfWeek, int weekSkinStartAt) {
    // The second % 7 brings negative days into range. For a Monday-first strip, adding 6 instead
    // of subtracting 1 turns Sunday into 6, not -1.
    int sundayFirst = ((dayOfWeek % 7) + 7) % 7;
    return weekSkinStartAt == 1 ? sundayFirst : (sundayFirst + 6) % 7;
}

} // namespace tw
