/*
 * Feeds fixed times to the tick functions and checks the strings and flags they leave in
 * FaceState. That state carries the blink phases, the day flag and the alarm phase from one call
 * to the next, so the order of calls within a test matters and each test starts with a fresh one.
 * The weekday and alarm helpers are checked on their own, without a state.
 */
#include "render/face_tick.h"

#include <gtest/gtest.h>

#include "fakes/test_time.h"

#include "alarms/alarm.h"
#include "render/locale_tables.h"

namespace tw {
namespace {

using fakes::At;

TEST(FaceTick, EachTickAdvancesBothBlinkPhasesOnce) {
    ClockConfig c;
    // The star becomes the blinking separator, and a single h drops the leading zero that the
    // glyph string keeps: "9 05" beside "09 05.07h".
    c.timeFormat = "h*nn";
    FaceGeometry g;
    FaceState state;
    TableLocale locale(LocaleLanguage::English);
    const char* glyphs[] = {"09 05.07h", "09:05.08h", "09 05.09h"};
    const char* texts[] = {"9 05", "9:05", "9 05"};
    for (int i = 0; i < 3; ++i) {
        FaceTick(state, c, g, At(9, 5, 7 + i), locale, false);
        EXPECT_EQ(state.glyphs, glyphs[i]) << i;
        EXPECT_EQ(state.textTime, texts[i]) << i;
    }
}

TEST(FaceTick, SettingsReachTheGlyphString) {
    ClockConfig c;
    c.hours24 = false;
    c.suppressZeros = true;
    c.blinking = false;
    c.showSeconds = false;
    c.amPmPosition = 0;
    c.daysStartHour = 7;
    c.nightsStartHour = 20;
    FaceGeometry g;
    g.dayNightShown = true;
    FaceState state;
    TableLocale locale(LocaleLanguage::English);
    // 19:30 on a 12-hour clock is 7:30 with the leading zero as '_' and the marker in front. Night
    // begins at exactly 20:00.
    FaceTick(state, c, g, At(19, 30, 0), locale, false);
    EXPECT_EQ(state.glyphs, "p_7:30");
    EXPECT_TRUE(state.isDaytime);
    FaceTick(state, c, g, At(20, 0, 0), locale, false);
    EXPECT_FALSE(state.isDaytime);

    // Without the indicator the day/night state is left alone.
    g.dayNightShown = false;
    // Noon would count as day, so a flag still false is the one left from 20:00.
    FaceTick(state, c, g, At(12, 0, 0), locale, false);
    EXPECT_FALSE(state.isDaytime);
}

TEST(FaceTick, AlarmIconFlashesWhileRinging) {
    ClockConfig c;
    FaceGeometry g;
    FaceState state;
    TableLocale locale(LocaleLanguage::English);
    bool phases[4];
    for (bool& phase : phases) {
        // The time stands still, so the phase can only alternate by the tick.
        FaceTick(state, c, g, At(7, 0, 0), locale, true);
        phase = state.alarmIconPhase;
    }
    EXPECT_FALSE(phases[0]);
    EXPECT_TRUE(phases[1]);
    EXPECT_FALSE(phases[2]);
    EXPECT_TRUE(phases[3]);
}

TEST(EnsureGlyphString, BuildsOnlyBeforeTheFirstTick) {
    ClockConfig c;
    FaceGeometry g;
    FaceState state;
    EnsureGlyphString(state, c, g, At(1, 2, 3), false);
    EXPECT_EQ(state.glyphs, "01 02.03h");
    EnsureGlyphString(state, c, g, At(4, 5, 6), false);
    EXPECT_EQ(state.glyphs, "01 02.03h");
    // Still the blank phase: the second call did not advance the blink.
    EXPECT_EQ(state.separatorGlyph, ' ');
}

TEST(WeekDayIndex, MondayOrSundayFirst) {
    // dayOfWeek counts from Sunday = 0.
    const int mondayFirst[] = {6, 0, 1, 2, 3, 4, 5};
    for (int day = 0; day < 7; ++day) {
        // With Monday first, Sunday goes from 0 to the last place, 6.
        EXPECT_EQ(WeekDayIndex(day, 0), mondayFirst[day]) << day;
        EXPECT_EQ(WeekDayIndex(day, 1), day) << day;
    }
}

TEST(AnyAlarmArmed, NeedsAnEnabledAlarmWithATime) {
    AlarmList alarms;
    for (Alarm& a : alarms) {
        a.enabled = true;
        a.unusable = true;
    }
    EXPECT_FALSE(AnyAlarmArmed(alarms));
    // One entry decides: usable but disabled is not enough, nor was enabled but unusable.
    alarms[4].unusable = false;
    alarms[4].enabled = false;
    EXPECT_FALSE(AnyAlarmArmed(alarms));
    alarms[4].enabled = true;
    EXPECT_TRUE(AnyAlarmArmed(alarms));
}

} // namespace
} // namespace tw
