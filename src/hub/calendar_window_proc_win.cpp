/*
 * Answers the calendar window's messages. CalendarWindowProc fetches the plugin state and hands
 * each message to a handler, which mostly lets rule functions decide and then applies the result
 * to the window, the config and the timers. Hovering links two messages: the hit test hides the
 * calendar and starts TIMER_CALENDAR_HOVER, and the timer handler shows it again and stops the
 * timer once the rules say so. A drag is followed in memory and reaches the stored settings when
 * it ends.
 */
#include "hub/calendar_window_proc_win.h"

#include "calendar/calendar_menu.h"
#include "base/popup_menu_win.h"
#include "calendar/calendar_output_win.h"
#include "calendar/calendar_window_rules.h"
#include "calendar/calendar_window_win.h"
#include "config/config_names.h"
#include "config/config_port_win.h"
#include "config/key_names.h"
#include "config/setting_writers.h"
#include "hub/plugin_global_win.h"
#include "render/clock_frames_win.h"
#include "hub/keep_in_view_win.h"
#include "base/pointer_rules.h"
#include "base/pointer_win.h"
#include "base/timer_ids.h"
#include "hub/window_ops_win.h"

namespace tw {

namespace {

LRESULT OnPaint(PluginState& s, HWND window) {
    CalendarFrame frame = CalendarFrameOf(s);
    PAINTSTRUCT paint;
    // BeginPaint also marks the window as painted; without it Windows would go on sending
    // WM_PAINT.
    HDC dc = BeginPaint(window, &paint);
    PaintCalendar(s.calendarWindow, window, dc, frame);
    EndPaint(window, &paint);
    return 0;
}

LRESULT OnBackToToday(PluginState& s) {
    OnCalendarBackToToday(s.calendar, CurrentLocalTime(), s.config.weekStartAt);
    RedrawCalendarNow(s);
    return 0;
}

LRESULT OnWheel(PluginState& s, WPARAM wParam) {
    // The high word is signed: one notch towards the user arrives as 0xFF88, which is -120 as a
    // short but would be 65416 without the cast.
    const int delta = static_cast<short>(HIWORD(wParam));
    OnCalendarWheel(s.calendar, delta, CurrentLocalTime(), s.config.weekStartAt);
    RedrawCalendarNow(s);
    return 0;
}

LRESULT OnRightButtonUp(PluginState& s, HWND window) {
    // The open menu runs its own message loop, in which the plugin can be stopped. The run is
    // therefore remembered here and compared afterwards, before the state is touched again.
    PluginState* run = &s;
    const LocalTime today = CurrentLocalTime();
    CalendarMenuSnapshot snapshot{s.config.showCalendar, s.config.stayVisible, today.month,
                                  s.calendar.displayedMonth, s.calendar.names.months};
    const MenuTree menu = BuildCalendarMenu(snapshot);
    BeginCalendarMenu(s.menus, s.config.stayVisible);
    POINT cursor = {};
    GetCursorPos(&cursor);
    TrackMenuTree(menu, window, cursor);
    if (SameRunAfterMenu(run, window))
        EndCalendarMenu(s.menus, s.config.stayVisible);
    return 0;
}

LRESULT OnCommand(PluginState& s, HWND window, WPARAM wParam, LPARAM lParam) {
    // The cases assign neither the month nor stayVisible; they save or show what the state holds
    // once CalendarCommand has returned.
    switch (CalendarCommand(LOWORD(wParam), s.calendar.displayedMonth, s.config.stayVisible)) {
        case CalendarAction::WriteStayVisible: {
            HostConfigPort config(s.start.host.configSource);
            WriteBoolSetting(config, kPluginName, kKeyStayVisible, s.config.stayVisible);
            break;
        }
        case CalendarAction::AskHostForDateTime: {
            // The host may write into it; nothing of ours is read back.
            char buffer[263] = {};
            // SendMessageA returns only after the host has handled the message, so a buffer on the
            // stack lives long enough; a posted message would outlive it.
            SendMessageA(static_cast<HWND>(s.start.host.hostWindow), HOST_DATE_TIME, 0,
                         reinterpret_cast<LPARAM>(buffer));
            break;
        }
        case CalendarAction::HideCalendar:
            HideCalendarWindow(s.calendarWindow, s.calendarWin.window);
            break;
        case CalendarAction::ShowDisplayedMonth:
            ShowDisplayedMonth(s.calendar, CurrentLocalTime(), s.config.weekStartAt);
            RedrawCalendarNow(s);
            break;
    }
    return DefWindowProcA(window, WM_COMMAND, wParam, lParam);
}

LRESULT OnHitTest(PluginState& s, HWND window, WPARAM wParam, LPARAM lParam) {
    CalendarHitInput in;
    in.menuOpen = s.menus.open;
    in.hoverTimerRunning = TimerRuns(s.timers, TIMER_CALENDAR_HOVER);
    in.stayVisible = s.config.stayVisible;
    in.lockMode = s.config.calendarLockMode;
    in.shiftHeld = ShiftHeld();
    in.calendarVisible = s.calendarWindow.visible;
    const CalendarHit hit = CalendarHitTest(in);
    switch (hit) {
        case CalendarHit::Nowhere: break;
        case CalendarHit::HideForHover:
            // The place is noted before the window goes, and the hover timer's rule receives it
            // with calendarWindow. The timer has to be started here, as it is what brings the
            // calendar back.
            s.calendarWindow.hoverRect = WindowRectOf(window);
            HideCalendarWindow(s.calendarWindow, window);
            StartTimer(s.timers, TimerWindowsOf(s), TIMER_CALENDAR_HOVER);
            break;
        case CalendarHit::Caption:
        // The default procedure sees the message, but its answer is dropped in favour of the code
        // that belongs to `hit`.
        case CalendarHit::Client: DefWindowProcA(window, WM_NCHITTEST, wParam, lParam); break;
    }
    return HitTestCode(hit);
}

// Lock mode 3: clickable while Shift is held over the calendar.
void GhostTest(PluginState& s, HWND window) {
    // GetKeyState sets the top bit of a signed 16-bit value while the key is down, so a held Shift
    // reads as negative.
    const GhostChange change =
        CalendarGhostTest(s.calendarWindow, s.config.calendarLockMode, WindowRectOf(window),
                          CursorPoint(), GetKeyState(VK_SHIFT) < 0);
    ApplyGhostChange(window, change);
}

LRESULT OnTimer(PluginState& s, HWND window, WPARAM id) {
    GhostTest(s, window);
    // Stopping a timer does not remove a WM_TIMER already queued. Without the second test such a
    // late message could show or hide the calendar after hovering has ended.
    if (id != TIMER_CALENDAR_HOVER || !TimerRuns(s.timers, TIMER_CALENDAR_HOVER))
        return 0;
    const HoverTimerStep step = CalendarHoverTimer(s.calendarWindow, CursorPoint(), ShiftHeld(),
                                                   s.config.showCalendar, s.config.stayVisible);
    if (step.show)
        ShowCalendarWindow(s.calendarWindow, window);
    if (step.stopTimer)
        StopTimer(s.timers, TimerWindowsOf(s), TIMER_CALENDAR_HOVER);
    if (step.hide)
        HideCalendarWindow(s.calendarWindow, window);
    return 0;
}

LRESULT OnEnterSizeMove(PluginState& s, HWND window, WPARAM wParam, LPARAM lParam) {
    OnCalendarEnterSizeMove(s.calendarWindow, s.config);
    return DefWindowProcA(window, WM_ENTERSIZEMOVE, wParam, lParam);
}

LRESULT OnMoving(PluginState& s, HWND window, WPARAM wParam, LPARAM lParam) {
    if (const auto* proposed = reinterpret_cast<const RECT*>(lParam))
        OnCalendarMoving(s.calendarWindow, s.config,
                         {proposed->left, proposed->top, proposed->right, proposed->bottom});
    if (!s.calendarWindow.layered)
        InvalidateRect(window, nullptr, FALSE);
    return DefWindowProcA(window, WM_MOVING, wParam, lParam);
}

// The move has ended (the user's, or PlaceCalendar's own): its corner is written now.
LRESULT OnExitSizeMove(PluginState& s, HWND window) {
    // Has to come before the writes: it receives the window's final rectangle together with the
    // config, and the corner saved below is read from that config.
    OnCalendarExitSizeMove(s.calendarWindow, s.config, WindowRectOf(window));
    HostConfigPort config(s.start.host.configSource);
    WriteIntSetting(config, kPluginName, kKeyCalendarXPos, s.config.calendarXPos);
    WriteIntSetting(config, kPluginName, kKeyCalendarYPos, s.config.calendarYPos);
    InvalidateRect(window, nullptr, FALSE);
    return 0;
}

// Both popups hear of it; the pass over both windows is the same each time.
LRESULT OnDisplayChange(PluginState& s, HWND window, WPARAM wParam, LPARAM lParam) {
    KeepWindowsInView(s, CurrentLocalTime());
    return DefWindowProcA(window, WM_DISPLAYCHANGE, wParam, lParam);
}

} // namespace

LRESULT CALLBACK CalendarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Windows sends messages even while a window is being created or destroyed, when there may be
    // no plugin state for Plugin() to return.
    if (!PluginExists())
        return DefWindowProcA(window, message, wParam, lParam);
    PluginState& state = Plugin();
    switch (message) {
        case WM_PAINT: return OnPaint(state, window);
        // Reports the background as erased, so nothing is filled in before OnPaint draws and the
        // window does not flicker.
        case WM_ERASEBKGND: return 1;
        case WM_SETTINGCHANGE: RedrawCalendarNow(state); return 0;
        // Where the hit test answers with the caption, clicks arrive in their non-client form, so
        // both forms are listed.
        case WM_LBUTTONDBLCLK:
        case WM_NCLBUTTONDBLCLK:
        case WM_MBUTTONUP:
        case WM_NCMBUTTONUP: return OnBackToToday(state);
        case WM_NCRBUTTONDOWN: return 0; // the default's loop would take the release
        case WM_RBUTTONUP:
        case WM_NCRBUTTONUP: return OnRightButtonUp(state, window);
        case WM_CONTEXTMENU: return 0; // the menu opens on the release alone
        case WM_MOUSEWHEEL: return OnWheel(state, wParam);
        case WM_COMMAND: return OnCommand(state, window, wParam, lParam);
        case WM_ENTERSIZEMOVE: return OnEnterSizeMove(state, window, wParam, lParam);
        case WM_MOVING: return OnMoving(state, window, wParam, lParam);
        case WM_EXITSIZEMOVE: return OnExitSizeMove(state, window);
        case WM_NCHITTEST: return OnHitTest(state, window, wParam, lParam);
        case WM_TIMER: return OnTimer(state, window, wParam);
        case WM_DISPLAYCHANGE: return OnDisplayChange(state, window, wParam, lParam);
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace tw
