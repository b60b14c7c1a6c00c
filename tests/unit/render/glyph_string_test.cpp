/*
 * Pins down the strings a clock face is drawn from: BuildGlyphString gives digits, separator,
 * seconds and marker, and TickTextTime gives a user's text format with blinking stars. Both take a
 * FaceState that they change as they run, holding the separator, the day flag and the alarm icon
 * phase. Tests about blinking therefore call repeatedly on one state, while tests about a single
 * string start from a fresh one.
 */
#include "render/glyph_string.h"

#include <gtest/gtest.h>

#include "fakes/test_time.h"

#include "render/locale_tables.h"

namespace tw {
namespace {

using fakes::At;

// The separator starts at ":", so blinking shows the hidden phase first;
// these cases want the visible one.
std::string VisibleGlyphs(const ClockConfig& s, const LocalTime& t) {
    FaceState state;
    state.separatorGlyph = ' ';
    return BuildGlyphString(state, s, t, false, false);
}

// A suppressed leading zero becomes "_" and is not dropped, so 9:05:07 gives "_9:05.07h" and the
// later glyphs keep their places. The 0 in hour 10 stays, because only a leading zero counts.
TEST(GlyphString, ComposesDigitsSeparatorSecondsAndMarker) {
    ClockConfig h24;
    ClockConfig h24NoZero = h24;
    h24NoZero.suppressZeros = true;
    ClockConfig h12Front;
    h12Front.hours24 = false;
    h12Front.showSeconds = false;
    // Position 0 puts the marker before the digits ("p01:30"), 1 after them ("12:00a"), and 2
    // leaves it out.
    h12Front.amPmPosition = 0;
    ClockConfig h12Hidden = h12Front;
    h12Hidden.amPmPosition = 2;
    ClockConfig h12Behind = h12Front;
    h12Behind.amPmPosition = 1;
    ClockConfig h24Bare = h24;
    h24Bare.amPmPosition = 2;

    struct Case {
        const char* name;
        ClockConfig settings;
        LocalTime time;
        const char* glyphs;
    } cases[] = {
        {"24-hour with seconds", h24, At(9, 5, 7), "09:05.07h"},
        {"suppressed zero", h24NoZero, At(9, 5, 7), "_9:05.07h"},
        {"zeros only in the hour", h24NoZero, At(10, 0, 0), "10:00.00h"},
        {"12-hour marker in front", h12Front, At(13, 30, 0), "p01:30"},
        {"12-hour marker hidden", h12Hidden, At(0, 10, 0), "12:10"},
        {"midnight", h12Behind, At(0, 0, 0), "12:00a"},
        {"noon", h12Behind, At(12, 0, 0), "12:00p"},
        {"a minute before midnight", h12Behind, At(23, 59, 0), "11:59p"},
        {"24-hour without marker", h24Bare, At(23, 59, 59), "23:59.59"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VisibleGlyphs(c.settings, c.time), c.glyphs) << c.name;
}

TEST(GlyphString, SeparatorBlinksStartingHiddenOrStaysWhenBlinkingIsOff) {
    for (bool blinking : {true, false}) {
        ClockConfig s;
        s.blinking = blinking;
        s.showSeconds = false;
        s.amPmPosition = 2;
        FaceState state;
        std::string seen;
        // Index 2 is the separator: the hour takes two glyphs and position 2 puts no marker in
        // front. The state must outlive the loop, since each call flips what the last one left
        // there.
        for (int tick = 0; tick < 4; ++tick)
            seen += BuildGlyphString(state, s, At(7, 30, tick), false, false)[2];
        EXPECT_EQ(seen, blinking ? " : :" : "::::") << blinking;
    }
}

// The day includes its start hour and excludes the night's: with 6 and 18, 17:59 is day and 18:00
// is night. Equal hours give night at noon, and a day start of 20 with a night start of 6 is still
// night at 23:00, so the span does not wrap past midnight.
TEST(GlyphString, DayAndNightFollowTheStartHours) {
    struct Case {
        int dayStart, nightStart, hour, minute;
        bool day;
    } cases[] = {
        {6, 18, 5, 59, false}, {6, 18, 6, 0, true},  {6, 18, 17, 59, true},
        {6, 18, 18, 0, false}, {8, 8, 12, 0, false}, {20, 6, 23, 0, false},
    };
    for (const auto& c : cases) {
        ClockConfig s;
        s.daysStartHour = c.dayStart;
        s.nightsStartHour = c.nightStart;
        FaceState state;
        // Starting from the opposite value makes a call that leaves the flag untouched fail.
        state.isDaytime = !c.day;
        BuildGlyphString(state, s, At(c.hour, c.minute, 0), false, true);
        EXPECT_EQ(state.isDaytime, c.day)
            << c.dayStart << "-" << c.nightStart << " " << c.hour << ":" << c.minute;
    }
}

TEST(GlyphString, DayStateKeptWithoutTheIndicator) {
    FaceState state;
    state.isDaytime = true;
    BuildGlyphString(state, ClockConfig{}, At(2, 0, 0), false, false);
    EXPECT_TRUE(state.isDaytime);
}

// An idle call sets the phase to 1 and a ringing call flips it, so the four ringing calls give 0,
// 1, 0, 1. The icon is thus shown again as soon as ringing ends, whatever phase it stopped in.
TEST(GlyphString, AlarmIconFlashesOnlyWhileRinging) {
    FaceState state;
    std::string phases;
    bool ringing[] = {false, true, true, true, true, false, false};
    for (bool r : ringing) {
        BuildGlyphString(state, ClockConfig{}, At(6, 0, 0), r, false);
        phases += state.alarmIconPhase ? '1' : '0';
    }
    EXPECT_EQ(phases, "1010111");
}

TEST(TickTextTime, StarsBlinkOutsideQuotesAndCodeOneBecomesAStar) {
    TableLocale locale(LocaleLanguage::English);
    struct Case {
        const char* format;
        const char* first;
        const char* second;
    } cases[] = {
        {"h:nn", "7:05", "7:05"},
        {"h*nn", "7 05", "7:05"},
        {"h\x01nn", "7*05", "7*05"},
        {"*h*nn*ss*", " 7 05 09 ", ":7:05:09:"},
    };
    // Both calls use the same time, so a difference between first and second can come only from
    // the state.
    for (const auto& c : cases) {
        FaceState state;
        EXPECT_EQ(TickTextTime(state, c.format, At(7, 5, 9), locale), c.first) << c.format;
        EXPECT_EQ(TickTextTime(state, c.format, At(7, 5, 9), locale), c.second) << c.format;
    }
}

} // namespace
} // namespace tw
