// The clock window's timer decisions: the tick's hiding of a hover-shown
// calendar, the watched host text, the return of a clock hidden on hover,
// and which timers a start begins with.
#pragma once

#include <cstdint>

#include "config/clock_config.h"

namespace tw {

struct CalendarHideInputs {
    bool hoverTimerRuns = false;         // TIMER_HOVER
    bool calendarHoverTimerRuns = false; // TIMER_CALENDAR_HOVER
    bool calendarDragging = false;
    std::int32_t showCalendar = 0; // kKeyShowBuildInCalendar
    bool stayVisible = false;
    bool cursorOverClock = false;
    bool cursorOverCalendar = false;
};

// Step b of the tick: a calendar shown by hovering goes once the cursor is
// over neither window.
bool HideCalendarOnTick(const CalendarHideInputs& in);

// Whether the cursor can decide step b: asking the system where it is costs
// a round trip to the window server, so the tick asks only then (the cursor
// fields of `in` are not read).
bool CursorDecidesCalendarHide(const CalendarHideInputs& in);

struct WatchedTextSteps {
    bool redrawBefore = false; // step e: the change seen on the last tick
    bool redrawAfter = false;  // step f: a change seen now
};

// Steps e and f: the host's text compared with the copy, which follows it.
// A change redraws a visible calendar on the tick that sees it and once
// more on the next.
WatchedTextSteps StepWatchedText(FixedText& copy, bool& changed, const char* hostText,
                                 bool calendarVisible);

// TIMER_HOVER: the hidden clock waits while the cursor is still where the
// clock was and Shift is not held.
bool HoverKeepsClockHidden(bool cursorInHoverRect, bool shiftHeld);

struct ClockHoverStep {
    bool showClock = false;    // StopTimer(TIMER_HOVER), then ShowClock
    bool hideCalendar = false; // then HideCalendarWindow
};
// TIMER_HOVER: once the clock may return, a calendar shown by hovering goes with the hover.
ClockHoverStep ClockHoverTimer(bool cursorInHoverRect, bool shiftHeld, std::int32_t showCalendar,
                               bool stayVisible);

// The timers the start sets (steps 27, 30, 31 and 32).
bool TimerStartsWithClock(std::uintptr_t id, const ClockConfig& config, bool calendarExists);

} // namespace tw
