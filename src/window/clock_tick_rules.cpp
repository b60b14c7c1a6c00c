/*
 * Holds the decisions taken on timer ticks, worked out from the arguments with no window calls.
 * What lasts from one call to the next is the caller's text copy and `changed` flag, which
 * StepWatchedText updates.
 */
#include "window/clock_tick_rules.h"

#include <cstring>

#include "window/timer_ids.h"

namespace tw {

bool HideCalendarOnTick(const CalendarHideInputs& in) {
    return CursorDecidesCalendarHide(in) && !in.cursorOverClock && !in.cursorOverCalendar;
}

// The conditions that need no cursor position, kept apart so they can be asked first.
bool CursorDecidesCalendarHide(const CalendarHideInputs& in) {
    return !in.hoverTimerRuns && !in.calendarHoverTimerRuns && !in.calendarDragging &&
           in.showCalendar == 1 && !in.stayVisible;
}

WatchedTextSteps StepWatchedText(char (&copy)[262], bool& changed, const char* hostText,
                                 bool calendarVisible) {
    WatchedTextSteps steps;
    // Read before `changed` is updated, so it reports the previous step. With the calendar
    // visible, a new text sets redrawAfter now and redrawBefore on the next step.
    steps.redrawBefore = changed && calendarVisible;
    // The host's text counts up to 261 characters, terminated or not.
    const char* text = hostText != nullptr ? hostText : "";
    if (std::strncmp(copy, text, 261) != 0) {
        // Clearing all 262 bytes and then copying at most 261 keeps the copy terminated.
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

bool TimerStartsWithClock(std::uintptr_t id, const ClockConfig& config, bool calendarExists) {
    switch (id) {
        case TIMER_TICK:
        case TIMER_STARTUP: return true;
        case TIMER_GHOST: return config.lockMode == 3;
        case TIMER_CALENDAR_GHOST: return config.calendarLockMode == 3 && calendarExists;
        default: return false;
    }
}

} // namespace tw
