#include "clock/click_machine.h"

namespace tw {

ClickSteps DecideClickEvent(bool& clickPending, bool clickTimerRuns) {
    ClickSteps steps;
    if (!clickPending) {
        // A first click arms the timer (a stray one left running is stopped).
        clickPending = true;
        if (clickTimerRuns)
            steps.stopTimer = true;
        else
            steps.startTimer = true;
    } else if (clickTimerRuns) {
        // A second one within the double-click time.
        steps.speakOrStop = true;
        steps.stopTimer = true;
        clickPending = false;
    }
    return steps;
}

ClickSteps DecideClick(bool& clickPending, bool clickTimerRuns, bool clockDragging) {
    ClickSteps steps;
    if (!clickTimerRuns || !clickPending)
        return steps;
    steps.stopTimer = true;
    clickPending = false;
    steps.toggleCalendar = !clockDragging;
    return steps;
}

} // namespace tw
