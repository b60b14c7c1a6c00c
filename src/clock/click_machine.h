// Single and double clicks on the clock: a first click arms TIMER_CLICK for
// the system's double-click time; a second click while it runs is a double
// click; the timer's end without one is a single click.
#pragma once

namespace tw {

struct ClickSteps {
    bool startTimer = false;     // TIMER_CLICK with the double-click time
    bool stopTimer = false;      // StopTimer(TIMER_CLICK)
    bool speakOrStop = false;    // a double click
    bool toggleCalendar = false; // a single click
};

// ClickEvent: one counted press or release.
ClickSteps DecideClickEvent(bool& clickPending, bool clickTimerRuns);

// The click decision, TIMER_CLICK's callback. A click that started a drag
// still going on toggles nothing.
ClickSteps DecideClick(bool& clickPending, bool clickTimerRuns, bool clockDragging);

} // namespace tw
