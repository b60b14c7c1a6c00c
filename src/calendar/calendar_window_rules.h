// The calendar window's decisions as functions of plain inputs: when it
// exists and shows, the hit test of its lock modes, month stepping, the
// drag, the ghost test and the hover-hide timer. The window procedure reads
// the platform (cursor, Shift, rectangles) and carries out the answers.
#pragma once

#include <cstdint>

#include "calendar/calendar_state.h"
#include "calendar/calendar_window_state.h"
#include "config/clock_config.h"
#include "base/local_time.h"
#include "base/pointer_rules.h"

namespace tw {

// The window exists only when the calendar is on and its background loaded.
bool CalendarWindowWanted(int showCalendar, bool backgroundLoaded);

// After its creation the calendar stays shown always (3), or on hover (1)
// with kKeyStayVisible.
bool CalendarShownAtStart(int showCalendar, bool stayVisible);

// ---- WM_NCHITTEST
struct CalendarHitInput {
    bool menuOpen = false;
    bool hoverTimerRunning = false;
    bool stayVisible = false;
    int lockMode = 0;       // kKeyCalendarLockMode
    bool shiftHeld = false; // GetAsyncKeyState
    bool calendarVisible = false;
};

enum class CalendarHit {
    Nowhere,      // HTNOWHERE while the menu is open
    HideForHover, // HTNOWHERE: take hoverRect, HideCalendarWindow, start TIMER_CALENDAR_HOVER
    Caption,      // HTCAPTION after DefWindowProcA: dragged by any point
    Client,       // HTCLIENT after DefWindowProcA
};

CalendarHit CalendarHitTest(const CalendarHitInput& in);
// The value WM_NCHITTEST returns.
int HitTestCode(CalendarHit hit);

// ---- Month navigation; each is followed by RedrawCalendar.
// One notch per message: (signed high word of wParam) div 120 is 1 for a
// month on, -1 for a month back; no wrap past December or January, and any
// other count changes nothing.
int WheelMonth(int displayedMonth, int wheelDelta);
// The displayed month, today's day lowered to fit it (ShowMonth).
void ShowDisplayedMonth(CalendarState& state, const LocalTime& today, int weekStartAt);
// WM_MOUSEWHEEL.
void OnCalendarWheel(CalendarState& state, int wheelDelta, const LocalTime& today, int weekStartAt);
// Double click and middle click: back to today's month.
void OnCalendarBackToToday(CalendarState& state, const LocalTime& today, int weekStartAt);

// ---- The drag. kKeyStayVisible keeps the calendar up while it moves.
void OnCalendarEnterSizeMove(CalendarWindowState& window, ClockConfig& config);
// The proposed rectangle's corner, in memory. The caller invalidates a
// calendar that is not layered.
void OnCalendarMoving(CalendarWindowState& window, ClockConfig& config, const HostRect& proposed);
// The window's screen rectangle; the caller writes kKeyCalendarXPos and
// kKeyCalendarYPos and invalidates. kKeyStayVisible is restored only after a
// drag (not after PlaceCalendar's own end of a move).
void OnCalendarExitSizeMove(CalendarWindowState& window, ClockConfig& config,
                            const HostRect& windowRect);

// ---- WM_TIMER
// Lock mode 3, every timer message: hoverRect := the window's rectangle;
// Shift held over it (GetKeyState) makes it clickable, anything else
// click-through again. The caller changes WS_EX_TRANSPARENT and invalidates.
GhostChange CalendarGhostTest(CalendarWindowState& window, int lockMode, const HostRect& windowRect,
                              HostPoint cursor, bool shiftDown);

struct HoverTimerStep {
    bool show = false;      // ShowCalendarWindow
    bool stopTimer = false; // StopTimer(TIMER_CALENDAR_HOVER)
    bool hide = false;      // HideCalendarWindow
};
// TIMER_CALENDAR_HOVER while it runs: the calendar returns (modes 2 and 3)
// once the cursor leaves where it was or Shift is down (GetAsyncKeyState).
HoverTimerStep CalendarHoverTimer(const CalendarWindowState& window, HostPoint cursor,
                                  bool shiftDown, int showCalendar, bool stayVisible);

} // namespace tw
