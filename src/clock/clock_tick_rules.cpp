/*
 * Turns the state seen on a timer message into steps for the caller to carry out. Only
 * StepWatchedText writes anything, and it does so in the copy and flag passed in, which must
 * survive until the next tick.
 */
#include "clock/clock_tick_rules.h"

#include <cstring>

#include "base/timer_ids.h"
#include "base/clock_modes.h"

namespace tw {

bool HideCalendarOnTick(const CalendarHideInputs& in) {
    return CursorDecidesCalendarHide(in) && !in.cursorOverClock && !in.cursorOverCalendar;
}

bool CursorDecidesCalendarHide(const CalendarHideInputs& in) {
    return !in.hoverTimerRuns && !in.calendarHoverTimerRuns && !in.calendarDragging &&
           in.showCalendar == kCalendarOnHover && !in.stayVisible;
}

WatchedTextSteps StepWatchedText(FixedText& copy, bool& changed, const char* hostText,
                                 bool calendarVisible) {
    WatchedTextSteps steps;
    // Read before the comparison below overwrites the flag. When the text changes once, that tick
    // sets redrawAfter, the next sets redrawBefore and clears the flag, and the one after sets
    // neither.
    steps.redrawBefore = changed && calendarVisible;
    // The host's text counts up to 261 characters, terminated or not.
    const char* text = hostText != nullptr ? hostText : "";
    if (std::strncmp(copy, text, 261) != 0) {
        // Clearing the whole copy leaves nothing of a longer old text behind a shorter new one;
        // strnlen keeps the read within 261 characters.
        std::memset(copy, 0, sizeof copy);
        std::memcpy(copy, text, strnlen(text, 261));
        changed = true;
        steps.redrawAfter = calendarVisible;
    } else {
        changed = false;
    }
    return steps;
}

bool HoverKeepsClockHidden(bool cursorInHoverRect, bool shiftHeld) {
    return cursorInHoverRect && !shiftHeld;
}

ClockHoverStep ClockHoverTimer(bool cursorInHoverRect, bool shiftHeld, std::int32_t showCalendar,
                               bool stayVisible) {
    ClockHoverStep step;
    if (HoverKeepsClockHidden(cursorInHoverRect, shiftHeld))
        return step;
    step.showClock = true;
    step.hideCalendar = showCalendar == kCalendarOnHover && !stayVisible;
    return step;
}

bool TimerStartsWithClock(std::uintptr_t id, const ClockConfig& config, bool calendarExists) {
    switch (id) {
        case TIMER_TICK:
        case TIMER_STARTUP: return true;
        case TIMER_GHOST: return config.lockMode == kLockGhost;
        case TIMER_CALENDAR_GHOST: return config.calendarLockMode == kLockGhost && calendarExists;
        default: return false;
    }
}

} // namespace tw
