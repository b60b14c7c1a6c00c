/*
 * Checks the decisions behind the clock's timers and its speak command as plain functions of flags
 * and config, with no window or real timer. Most tests walk a table of inputs and expected
 * answers. StepWatchedText is the exception: it updates the caller's text copy and changed flag,
 * so its calls form a sequence in which each depends on the one before.
 */
#include "clock/clock_tick_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "base/timer_ids.h"
#include "clock/speak_or_stop.h"

namespace tw {
namespace {

TEST(HideCalendarOnTick, OnlyAHoverCalendarWithTheCursorOverNeitherWindow) {
    // The baseline that does hide: a hover calendar with the other flags at their defaults. Each
    // row below changes one thing in it, so a failure points at a single condition.
    CalendarHideInputs away;
    away.showCalendar = 1;
    EXPECT_TRUE(HideCalendarOnTick(away));
    const struct {
        const char* what;
        void (*change)(CalendarHideInputs&);
    } keeps[] = {
        {"over the clock", [](CalendarHideInputs& i) { i.cursorOverClock = true; }},
        {"over the calendar", [](CalendarHideInputs& i) { i.cursorOverCalendar = true; }},
        {"stay visible", [](CalendarHideInputs& i) { i.stayVisible = true; }},
        {"being dragged", [](CalendarHideInputs& i) { i.calendarDragging = true; }},
        {"clock hidden on hover", [](CalendarHideInputs& i) { i.hoverTimerRuns = true; }},
        {"calendar hidden on hover",
         [](CalendarHideInputs& i) { i.calendarHoverTimerRuns = true; }},
        {"shown on a click", [](CalendarHideInputs& i) { i.showCalendar = 2; }},
        {"always shown", [](CalendarHideInputs& i) { i.showCalendar = 3; }},
    };
    for (const auto& k : keeps) {
        // A fresh copy for each row, or the changes would pile up and hide which one keeps the
        // calendar.
        CalendarHideInputs in = away;
        k.change(in);
        EXPECT_FALSE(HideCalendarOnTick(in)) << k.what;
    }
}

// The tick asks for the cursor only when it can decide: wherever the cursor
// is, the answer without it is the same.
TEST(HideCalendarOnTick, TheCursorIsAskedForOnlyWhenItDecides) {
    // Six flags give 64 combinations, and with four show modes 256 inputs, so the rule is checked
    // exhaustively over modes 0 to 3.
    for (int bits = 0; bits < 64; ++bits) {
        for (std::int32_t show = 0; show <= 3; ++show) {
            CalendarHideInputs in;
            in.hoverTimerRuns = bits & 1;
            in.calendarHoverTimerRuns = bits & 2;
            in.calendarDragging = bits & 4;
            in.stayVisible = bits & 8;
            in.cursorOverClock = bits & 16;
            in.cursorOverCalendar = bits & 32;
            in.showCalendar = show;
            const bool decides = CursorDecidesCalendarHide(in);
            // The low four bits (1 + 2 + 4 + 8 = 15) are the flags known without the cursor. One
            // of them set, or a mode other than 1, already settles the answer.
            EXPECT_EQ(decides, show == 1 && (bits & 15) == 0) << bits << " " << show;
            if (!decides) {
                EXPECT_FALSE(HideCalendarOnTick(in)) << bits << " " << show;
            } else {
                // Bits 16 and 32 are the two cursor flags, together 48. With bits = 16 the cursor
                // is over the clock and the calendar stays; with bits = 0 it hides.
                EXPECT_EQ(HideCalendarOnTick(in), (bits & 48) == 0) << bits << " " << show;
            }
        }
    }
}

TEST(StepWatchedText, AChangeRedrawsOnTwoConsecutiveTicks) {
    // The copy and the flag carry over from tick to tick, so the rows below must run in this
    // order. The size is 261 characters plus the terminator.
    char copy[262] = "Default";
    bool changed = false;
    const struct {
        const char* host;
        bool visible;
        bool before, after;
    } ticks[] = {
        {"Default", true, false, false},
        {"Night", true, false, true}, // the tick that sees it
        {"Night", true, true, false}, // and the next one
        {"Night", true, false, false},
        {"Day", false, false, false}, // nothing to redraw while hidden
        {"Day", true, true, false},   // seen on the last tick, redrawn now it shows
    };
    for (const auto& t : ticks) {
        // On the first "Night" the copy differs, so the redraw comes after and the flag is set; on
        // the second the texts match, but the flag asks for one more redraw before and is then
        // cleared.
        const WatchedTextSteps steps = StepWatchedText(copy, changed, t.host, t.visible);
        EXPECT_EQ(steps.redrawBefore, t.before) << t.host;
        EXPECT_EQ(steps.redrawAfter, t.after) << t.host;
        EXPECT_STREQ(copy, t.host);
    }
}

TEST(StepWatchedText, AtMost261CharactersAndNoNullText) {
    char copy[262] = {};
    bool changed = false;
    const std::string longText(300, 'x');
    StepWatchedText(copy, changed, longText.c_str(), false);
    EXPECT_EQ(std::string(copy), std::string(261, 'x'));
    EXPECT_TRUE(changed);
    // The flag lasts one tick even while hidden: this second hidden call clears it without a
    // redraw.
    StepWatchedText(copy, changed, longText.c_str(), false);
    EXPECT_FALSE(changed); // the first 261 are all that count
    // A null host text is taken as an empty one, so the copy is emptied rather than left as it
    // was.
    StepWatchedText(copy, changed, nullptr, false);
    EXPECT_STREQ(copy, "");
}

TEST(HoverKeepsClockHidden, UntilTheCursorLeavesOrShiftIsHeld) {
    EXPECT_TRUE(HoverKeepsClockHidden(true, false));
    EXPECT_FALSE(HoverKeepsClockHidden(false, false));
    EXPECT_FALSE(HoverKeepsClockHidden(true, true));
}

TEST(TimerStartsWithClock, ByLockModesAndTheCalendar) {
    ClockConfig plain;
    plain.lockMode = 0;
    plain.calendarLockMode = 0;
    ClockConfig ghosts = plain;
    // Lock mode 3 is the one that needs the ghost timers; the plain config has 0 for both windows.
    ghosts.lockMode = 3;
    ghosts.calendarLockMode = 3;
    const struct {
        std::uintptr_t id;
        bool plain, ghosts, ghostsNoCalendar;
    } cases[] = {
        {TIMER_TICK, true, true, true},
        {TIMER_STARTUP, true, true, true},
        {TIMER_GHOST, false, true, true},
        {TIMER_CALENDAR_GHOST, false, true, false},
        // Started later by their own events.
        {TIMER_SCHEDULER, false, false, false},
        {TIMER_CLICK, false, false, false},
        {TIMER_HOVER, false, false, false},
        {TIMER_CALENDAR_HOVER, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimerStartsWithClock(c.id, plain, true), c.plain) << c.id;
        EXPECT_EQ(TimerStartsWithClock(c.id, ghosts, true), c.ghosts) << c.id;
        // Without a calendar its ghost timer must not start, although calendarLockMode still asks
        // for it; the clock's own ghost timer is unaffected.
        EXPECT_EQ(TimerStartsWithClock(c.id, ghosts, false), c.ghostsNoCalendar) << c.id;
    }
}

TEST(DecideSpeakOrStop, StopsSpeechOrSilencesTheAlarmAndSpeaks) {
    // The rows show the precedence: a voice that is not ready or a clock just started blocks
    // everything, then running speech is stopped even while an alarm rings, and only then does the
    // alarm count.
    const struct {
        bool ready, justStarted, busy, ringing;
        SpeakAction action;
    } cases[] = {
        {false, false, false, false, SpeakAction::Nothing},
        {true, true, true, true, SpeakAction::Nothing},
        {true, false, true, true, SpeakAction::StopTalking},
        {true, false, false, true, SpeakAction::StopAlarmsThenSpeak},
        {true, false, false, false, SpeakAction::Speak},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecideSpeakOrStop(c.ready, c.justStarted, c.busy, c.ringing), c.action);
}

} // namespace
} // namespace tw
