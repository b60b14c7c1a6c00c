/*
 * Answers the window procedure's questions without calling the platform: inputs come in as values,
 * and results go back as return values or as changes to the state and configuration passed in. A
 * drag runs through OnCalendarEnterSizeMove, OnCalendarMoving and OnCalendarExitSizeMove, which
 * share dragging and stayVisibleBeforeDrag, so the first must save the setting before the others
 * touch it. The wheel and back-to-today handlers set displayedMonth and then rebuild the grid from
 * it.
 */
#include "calendar/calendar_window_rules.h"

#include "base/clock_modes.h"

namespace tw {

namespace {

constexpr int kNotchDelta = 120; // WHEEL_DELTA

} // namespace

bool CalendarWindowWanted(int showCalendar, bool backgroundLoaded) {
    return showCalendar != kCalendarNever && backgroundLoaded;
}

bool CalendarShownAtStart(int showCalendar, bool stayVisible) {
    return showCalendar == kCalendarAlways || (showCalendar == kCalendarOnHover && stayVisible);
}

CalendarHit CalendarHitTest(const CalendarHitInput& in) {
    if (in.menuOpen)
        return CalendarHit::Nowhere;
    // In hover-hide mode the pointer hides the calendar unless the hide timer already runs, the
    // calendar is set to stay, or Shift is held.
    if (!in.hoverTimerRunning && !in.stayVisible && in.lockMode == kLockHideHover && !in.shiftHeld)
        return CalendarHit::HideForHover;
    return in.calendarVisible && in.lockMode == kLockFree ? CalendarHit::Caption
                                                          : CalendarHit::Client;
}

int HitTestCode(CalendarHit hit) {
    switch (hit) {
        case CalendarHit::Caption: return 2; // HTCAPTION
        case CalendarHit::Client: return 1;  // HTCLIENT
        case CalendarHit::Nowhere:
        case CalendarHit::HideForHover: break;
    }
    return 0; // HTNOWHERE
}

int WheelMonth(int displayedMonth, int wheelDelta) {
    // Division drops the remainder towards zero: 120 gives 1 and steps on, 119 gives 0, and 240
    // gives 2, which matches neither test and leaves the month alone.
    const int notches = wheelDelta / kNotchDelta;
    if (notches == 1 && displayedMonth < 12)
        return displayedMonth + 1;
    if (notches == -1 && displayedMonth > 1)
        return displayedMonth - 1;
    return displayedMonth;
}

void ShowDisplayedMonth(CalendarState& state, const LocalTime& today, int weekStartAt) {
    state.grid = ShowMonth(state.displayedMonth, today, weekStartAt, state.names.months);
}

void OnCalendarWheel(CalendarState& state, int wheelDelta, const LocalTime& today,
                     int weekStartAt) {
    state.displayedMonth = WheelMonth(state.displayedMonth, wheelDelta);
    ShowDisplayedMonth(state, today, weekStartAt);
}

void OnCalendarBackToToday(CalendarState& state, const LocalTime& today, int weekStartAt) {
    state.displayedMonth = today.month;
    ShowDisplayedMonth(state, today, weekStartAt);
}

void OnCalendarEnterSizeMove(CalendarWindowState& window, ClockConfig& config) {
    window.dragging = true;
    // Saved before the next lines can raise the flag, or the end of the drag would restore the
    // forced value.
    window.stayVisibleBeforeDrag = config.stayVisible;
    if (config.showCalendar == kCalendarOnHover)
        config.stayVisible = true;
}

void OnCalendarMoving(CalendarWindowState& window, ClockConfig& config, const HostRect& proposed) {
    config.calendarXPos = proposed.left;
    config.calendarYPos = proposed.top;
    window.dragging = true;
    config.stayVisible = true;
}

void OnCalendarExitSizeMove(CalendarWindowState& window, ClockConfig& config,
                            const HostRect& windowRect) {
    config.calendarXPos = windowRect.left;
    config.calendarYPos = windowRect.top;
    // PlaceCalendar ends its own moves with this message too; without a drag
    // the saved value is an old drag's, and kKeyStayVisible stays as it is.
    if (window.dragging)
        config.stayVisible = window.stayVisibleBeforeDrag;
    window.dragging = false;
}

GhostChange CalendarGhostTest(CalendarWindowState& window, int lockMode, const HostRect& windowRect,
                              HostPoint cursor, bool shiftDown) {
    if (lockMode != kLockGhost)
        return GhostChange::None;
    window.hoverRect = windowRect;
    return NextGhostChange(window.ghostSolid, RectContains(windowRect, cursor), shiftDown);
}

HoverTimerStep CalendarHoverTimer(const CalendarWindowState& window, HostPoint cursor,
                                  bool shiftDown, int showCalendar, bool stayVisible) {
    HoverTimerStep step;
    // The remembered rectangle is tested because a hidden window gets no mouse messages of its
    // own. In hover mode the timer stops here without showing anything, since only modes above
    // kCalendarOnHover set show.
    if (!RectContains(window.hoverRect, cursor) || shiftDown) {
        step.show = showCalendar > kCalendarOnHover;
        step.stopTimer = true;
    } else if (showCalendar > kCalendarOnHover && !stayVisible) {
        step.hide = true;
    }
    return step;
}

} // namespace tw
