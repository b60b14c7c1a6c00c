/*
 * Only a calendar shown on a click toggles: exactly one of hide and show is set, by its present
 * visibility; in other modes the toggle stays all false and the command hides.
 */
#include "clock/calendar_toggle.h"

#include "base/clock_modes.h"

namespace tw {

CalendarToggle DecideToggleCalendar(std::int32_t showCalendar, bool calendarVisible) {
    CalendarToggle toggle;
    if (showCalendar != kCalendarOnClick)
        return toggle;
    toggle.hide = calendarVisible;
    toggle.show = !calendarVisible;
    toggle.clearStayVisible = true;
    return toggle;
}

CalendarCommandAction DecideCalendarCommand(std::int32_t showCalendar) {
    return showCalendar == kCalendarOnClick ? CalendarCommandAction::Toggle
                                            : CalendarCommandAction::Hide;
}

} // namespace tw
