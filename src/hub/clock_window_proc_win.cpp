/*
 * Answers the clock window's messages and so drives most of the plugin. ClockWindowProc fetches
 * the state, relays the message to the tooltip and hands it to a handler. The timers carry the
 * regular work: TIMER_TICK updates the strings, the date and both windows, while TIMER_HOVER
 * brings back a clock that the hit test has hidden. Input becomes clicks, menus and moves. Workers
 * report their end by posted messages, so their handles are closed and their results taken over
 * here, on the window's thread.
 */
#include "hub/clock_window_proc_win.h"

#include <windowsx.h>

#include <optional>

#include "alarms/alarm_ringing_win.h"
#include "calendar/calendar_tick.h"
#include "calendar/calendar_window_win.h"
#include "base/clock_modes.h"
#include "config/config_port_win.h"
#include "config/key_names.h"
#include "config/setting_writers.h"
#include "hub/plugin_global_win.h"
#include "base/worker_threads_win.h"
#include "render/clock_output_win.h"
#include "render/face_tick.h"
#include "render/system_locale_win.h"
#include "sound/talk_task_win.h"
#include "st_api.h"
#include "hub/alarm_ops_win.h"
#include "clock/clock_hit_test.h"
#include "hub/clock_menu_win.h"
#include "clock/clock_tick_rules.h"
#include "hub/keep_in_view_win.h"
#include "base/plugin_messages.h"
#include "base/pointer_rules.h"
#include "base/pointer_win.h"
#include "base/timer_ids.h"
#include "hub/voice_ops_win.h"
#include "hub/window_ops_win.h"
#include "clock/clock_menu.h"

namespace tw {

namespace {

constexpr WPARAM kAbnFullscreenApp = 2;

// The host relays the clock's messages to its tooltip, unless it holds the
// relay back for a docked clock.
void RelayToTooltip(const PluginState& s, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const HostInfo& host = s.start.host;
    if (host.tipWindow == nullptr)
        return;
    const auto* guard = static_cast<const std::int32_t*>(host.taskbarTipGuard);
    // Held back only if all three hold: the clock is docked, the host supplied the guard, and its
    // value is not 0. The value is read anew for each message, as the host may change it.
    if (s.config.clockZOrder == kPlaceInTaskbar && guard != nullptr && *guard != 0)
        return;
    NotifyTip(static_cast<HWND>(host.tipWindow), window, message, wParam, lParam);
}

LRESULT OnPaint(PluginState& s, HWND window) {
    // The frame is worked out before painting begins, from the time at this moment and not from
    // that of the last tick.
    ClockFrame frame = ClockFrameOf(s, CurrentLocalTime());
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    PaintClock(s.clock.layered, window, dc, frame);
    EndPaint(window, &paint);
    return 0;
}

LRESULT OnHitTest(PluginState& s, HWND window, WPARAM wParam, LPARAM lParam) {
    // 1-2. The calendar follows the clock, and shows while the mouse is over it.
    PlaceCalendar(s);
    if (s.config.showCalendar == kCalendarOnHover)
        ShowCalendarWindow(s.calendarWindow, s.calendarWin.window);
    ClockHitInputs in;
    in.lockMode = s.config.lockMode;
    in.clockZOrder = s.config.clockZOrder;
    in.clockVisible = s.clock.visible;
    in.shiftHeld = ShiftHeld();
    in.menuOpen = s.menus.open;
    const ClockHit hit = DecideClockHit(in);
    if (hit.hideForHover) {
        // OnHoverTimer compares the cursor with this rectangle to learn when the mouse has left,
        // so it is taken before the clock is hidden. The timer must start here, or nothing would
        // bring the clock back.
        s.clock.hoverRect = WindowRectOf(window);
        HideClock(s.clock, window);
        StartTimer(s.timers, TimerWindowsOf(s), TIMER_HOVER);
    }
    switch (hit.answer) {
        case HitAnswer::Nowhere: return HTNOWHERE;
        case HitAnswer::Default: break;
        case HitAnswer::Caption:
            // The default procedure still sees the message, but its answer is replaced: caption
            // lets the user drag the clock by its face, client makes it take ordinary clicks.
            DefWindowProcA(window, WM_NCHITTEST, wParam, lParam);
            return HTCAPTION;
        case HitAnswer::Client:
            DefWindowProcA(window, WM_NCHITTEST, wParam, lParam);
            return HTCLIENT;
    }
    return DefWindowProcA(window, WM_NCHITTEST, wParam, lParam);
}

LRESULT OnButtonDown(PluginState& s, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The press is passed on whether or not it counted as a click, because the default procedure
    // starts a drag from a press on the caption.
    if (PressCountsAsClick(s.config.lockMode, s.config.clockZOrder))
        ClickEvent(s);
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT OnButtonUp(PluginState& s, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (ReleaseCountsAsClick(ShiftHeld()))
        ClickEvent(s);
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT OnRightButtonUp(PluginState& s) {
    POINT cursor = {};
    GetCursorPos(&cursor);
    ShowClockMenu(s, cursor);
    return 0;
}

// Under Wine the tray menu's focus change away from the clock and back is
// reported late, as a WM_CANCELMODE that would end the menu just opened. The
// menu still ends on a click elsewhere or EndMenu, which cancel the menu's
// own window.
LRESULT OnCancelMode(PluginState& s, HWND window, WPARAM wParam, LPARAM lParam) {
    if (s.clock.trayMenuOpen)
        return 0;
    return DefWindowProcA(window, WM_CANCELMODE, wParam, lParam);
}

LRESULT OnCommand(PluginState& s, HWND window, WPARAM wParam, LPARAM lParam) {
    // Has to run before the command: it settles stayVisible after the menu, and commands such as
    // Calendar read or change that value.
    BeforeClockCommand(s.menus, s.config.stayVisible);
    RunClockCommand(s, LOWORD(wParam));
    // Nothing after the command reads `s`; the default needs only the window and the message.
    return DefWindowProcA(window, WM_COMMAND, wParam, lParam);
}

// Step 1 of every timer message: the ghost lock lifted while Shift is held
// over the clock.
void GhostTest(PluginState& s, HWND window) {
    const GhostChange change =
        ClockGhostTest(s.clock, s.config.lockMode, s.config.clockZOrder, WindowRectOf(window),
                       CursorPoint(), GetKeyState(VK_SHIFT) < 0);
    ApplyGhostChange(window, change);
}

// Step 2: the clock hidden on hover comes back once the mouse has left.
void OnHoverTimer(PluginState& s) {
    const ClockHoverStep step =
        ClockHoverTimer(RectContains(s.clock.hoverRect, CursorPoint()), ShiftHeld(),
                        s.config.showCalendar, s.config.stayVisible);
    // Until the rules let the clock return, the timer keeps running and asks again on its next
    // message.
    if (!step.showClock)
        return;
    StopTimer(s.timers, TimerWindowsOf(s), TIMER_HOVER);
    ShowClock(s.clock, s.clockWin.window);
    if (step.hideCalendar)
        HideCalendarWindow(s.calendarWindow, s.calendarWin.window);
}

// Step 3: the tick.
void OnTick(PluginState& s) {
    CostScope cost(s.costs, CostPart::Tick);
    // Read once and used for the strings, the date and the frame. With separate readings, a tick
    // at midnight could show 23:59:59 beside the next day's date.
    const LocalTime now = CurrentLocalTime();
    // a-b. A calendar shown by hovering goes once the mouse is over neither window.
    std::optional<CostScope> part(std::in_place, s.costs, CostPart::LookAround);
    // Both rectangles are refreshed on each tick, so the cursor tests below follow windows that
    // have moved since.
    s.clock.hoverRect = WindowRectOf(s.clockWin.window);
    if (s.calendarWin.window != nullptr)
        s.calendarWindow.hoverRect = WindowRectOf(s.calendarWin.window);
    CalendarHideInputs hide;
    hide.hoverTimerRuns = TimerRuns(s.timers, TIMER_HOVER);
    hide.calendarHoverTimerRuns = TimerRuns(s.timers, TIMER_CALENDAR_HOVER);
    hide.calendarDragging = s.calendarWindow.dragging;
    hide.showCalendar = s.config.showCalendar;
    hide.stayVisible = s.config.stayVisible;
    // The cursor is looked up only if the other inputs leave the decision to it. Otherwise the
    // calendar stays as it is in this tick, and the two cursor fields are not filled in.
    if (CursorDecidesCalendarHide(hide)) {
        const HostPoint cursor = CursorPoint();
        hide.cursorOverClock = RectContains(s.clock.hoverRect, cursor);
        // Without a calendar window its rectangle was not refreshed above, so the cursor counts as
        // outside it.
        hide.cursorOverCalendar =
            s.calendarWin.window != nullptr && RectContains(s.calendarWindow.hoverRect, cursor);
        if (HideCalendarOnTick(hide))
            HideCalendarWindow(s.calendarWindow, s.calendarWin.window);
    }

    // c. The face's strings and the date.
    part.emplace(s.costs, CostPart::FaceStrings);
    SystemLocale locale;
    FaceTick(s.render.face, s.config, s.config.faceGeometry, now, locale,
             AnyAlarmRinging(s.alarmBook));
    part.emplace(s.costs, CostPart::Date);
    const DateChange date =
        CalendarDateTick(s.calendar, now, locale, s.config.weekStartAt, s.config.weekSkinStartAt);
    // The calendar and its tooltip are renewed only when the date step reports a change, not on
    // every tick.
    if (date.changed) {
        // Stored before the clock is redrawn below, so the face shows the new weekday in the same
        // tick.
        s.render.face.weekDayIndex = date.weekDayIndex;
        RedrawCalendarNow(s);
        SetDateTooltip(s.calendarWin, s.start.host, s.clockWin.window,
                       static_cast<HINSTANCE>(s.start.instance), date.tooltipText);
    }

    // d.
    part.emplace(s.costs, CostPart::FaceFrame);
    RedrawClockAt(s, now);

    // e-f. The host's watched text.
    part.emplace(s.costs, CostPart::WatchedText);
    const auto* settings = static_cast<const HostSettingsRecord*>(s.start.host.hostSettings);
    // The host's record is read afresh on each tick, and without a record the text is passed as
    // null. The step also gets the text and the change flag kept in the state, which is how it can
    // tell a new text from the last one.
    const WatchedTextSteps watched = StepWatchedText(
        s.clock.watchedText, s.clock.watchedTextChanged,
        settings != nullptr ? settings->watchedText : nullptr, s.calendarWindow.visible);
    if (watched.redrawBefore)
        RedrawCalendarNow(s);
    if (watched.redrawAfter)
        RedrawCalendarNow(s);
}

LRESULT OnTimer(PluginState& s, HWND window, WPARAM id, LPARAM lParam) {
    // Runs before the id is looked at, so any timer of this window keeps the ghost lock up to
    // date.
    GhostTest(s, window);
    switch (id) {
        case TIMER_HOVER: OnHoverTimer(s); return 0;
        case TIMER_TICK: OnTick(s); return 0;
        default: return DefWindowProcA(window, WM_TIMER, id, lParam);
    }
}

LRESULT OnMoving(PluginState& s, HWND window, WPARAM wParam, LPARAM lParam) {
    // Windows passes the proposed rectangle by pointer. The corner is followed in memory so that
    // code reading the config during the drag sees the current place.
    if (const auto* proposed = reinterpret_cast<const RECT*>(lParam)) {
        s.config.xPos = proposed->left; // in memory until the move ends
        s.config.yPos = proposed->top;
    }
    s.clock.dragging = true;
    if (!s.clock.layered)
        InvalidateRect(window, nullptr, FALSE);
    return DefWindowProcA(window, WM_MOVING, wParam, lParam);
}

LRESULT OnEnterSizeMove(PluginState& s, HWND window, WPARAM wParam, LPARAM lParam) {
    // A calendar shown by hovering would be left behind as the clock moves off; one that is to
    // stay visible is kept.
    if (s.config.showCalendar == kCalendarOnHover && !s.config.stayVisible)
        HideCalendarWindow(s.calendarWindow, s.calendarWin.window);
    return DefWindowProcA(window, WM_ENTERSIZEMOVE, wParam, lParam);
}

// The move has ended: its corner is written once, now.
LRESULT OnExitSizeMove(PluginState& s, HWND window) {
    // Taken from the window itself, so the saved corner is where the clock really ended and not
    // the last one proposed.
    const HostRect r = WindowRectOf(window);
    s.config.xPos = r.left;
    s.config.yPos = r.top;
    HostConfigPort config(s.start.host.configSource);
    WriteIntSetting(config, kPluginName, kKeyXPos, s.config.xPos);
    WriteIntSetting(config, kPluginName, kKeyYPos, s.config.yPos);
    s.clock.dragging = false;
    InvalidateRect(window, nullptr, FALSE);
    return 0;
}

// Both popups hear of it; the pass over both windows is the same each time.
LRESULT OnDisplayChange(PluginState& s, HWND window, WPARAM wParam, LPARAM lParam) {
    KeepWindowsInView(s, CurrentLocalTime());
    return DefWindowProcA(window, WM_DISPLAYCHANGE, wParam, lParam);
}

LRESULT OnTrayIcon(PluginState& s, HWND window, WPARAM wParam, LPARAM lParam) {
    // The tray passes the mouse message in lParam. A left click therefore acts twice: the press
    // speaks or stops, the release drops the bell. The right button acts on the press.
    switch (lParam) {
        case WM_LBUTTONDOWN: SpeakOrStop(s); break;
        case WM_LBUTTONUP: DropBell(s.alarmBook, s.alarmsWin, s.start.host); break;
        case WM_RBUTTONDOWN: ShowTrayMenu(s); break;
        default: break;
    }
    // The tray menu's loop may have seen the run end, so only the window and the message are used
    // from here on.
    return DefWindowProcA(window, MSG_TRAY_ICON, wParam, lParam);
}

LRESULT OnAppBar(PluginState& s, HWND window, WPARAM notification, LPARAM lParam) {
    if (notification != kAbnFullscreenApp)
        return DefWindowProcA(window, MSG_APPBAR, notification, lParam);
    // A full-screen window has opened if lParam is not 0, and the clock and calendar make way; 0
    // means it has closed, and they return to the top.
    if (lParam != 0)
        SinkWindows(s);
    else
        RestoreTopmost(s, CurrentLocalTime());
    return 0;
}

// A worker's "done" message: the handle stored at this moment is closed here,
// on the window's thread.
LRESULT OnThreadDone(PluginState& s, UINT message) {
    // The row names the handle by a pointer to member, so one handler serves all workers. A
    // message that has no row closes nothing.
    if (const WorkerThreadRow* row = WorkerThreadOfMessage(message))
        FinishWorkerThread(s.threads.*row->handle);
    return 0;
}

// The new pack replaces the one in use, and the newly chosen voice says the
// time.
LRESULT OnVoiceLoadDone(PluginState& s) {
    // The loader thread is finished first, so that it no longer works on the pack when
    // FinishVoicePackLoad takes it over. Speech comes last, since it is to use the new voice.
    OnThreadDone(s, MSG_VOICE_LOAD_DONE);
    FinishVoicePackLoad(s);
    StartTalk(s, false, true);
    return 0;
}

LRESULT OnVoiceDialogDone(PluginState& s) {
    // Same order as after a voice load: the thread is finished before its results are cleared up.
    OnThreadDone(s, MSG_VOICE_DIALOG_DONE);
    FinishVoiceInfo(s);
    return 0;
}

} // namespace

LRESULT CALLBACK ClockWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Windows also sends messages during the window's creation and destruction, when there may be
    // no state for Plugin() to return.
    if (!PluginExists())
        return DefWindowProcA(window, message, wParam, lParam);
    PluginState& state = Plugin();
    // Done ahead of the switch, so the tooltip also hears of messages that a handler answers
    // without passing them on.
    RelayToTooltip(state, window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: return OnPaint(state, window);
        case WM_CLOSE: return 0; // only the stop destroys the clock
        // Claims that the background is erased, which keeps the default from filling it before
        // OnPaint draws.
        case WM_ERASEBKGND: return 1;
        case WM_SETTINGCHANGE:
            ForgetShownFace(state.render.faceCache); // the desktop behind may have changed
            RedrawClockAt(state, CurrentLocalTime());
            return 0;
        case WM_NCHITTEST: return OnHitTest(state, window, wParam, lParam);
        // A clock that answers the hit test with caption gets its clicks in the non-client form,
        // one that answers client in the plain form; both lead to the same handler.
        case WM_NCLBUTTONDOWN:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: return OnButtonDown(state, window, message, wParam, lParam);
        case WM_NCLBUTTONUP:
        case WM_LBUTTONUP: return OnButtonUp(state, window, message, wParam, lParam);
        case WM_NCRBUTTONDOWN: return 0; // the default's loop would take the release
        case WM_NCRBUTTONUP:
        case WM_RBUTTONUP: return OnRightButtonUp(state);
        case WM_CONTEXTMENU: return 0; // the menu opens on the release alone
        case WM_CANCELMODE: return OnCancelMode(state, window, wParam, lParam);
        case WM_COMMAND: return OnCommand(state, window, wParam, lParam);
        case WM_TIMER: return OnTimer(state, window, wParam, lParam);
        case WM_MOVING: return OnMoving(state, window, wParam, lParam);
        case WM_ENTERSIZEMOVE: return OnEnterSizeMove(state, window, wParam, lParam);
        case WM_EXITSIZEMOVE: return OnExitSizeMove(state, window);
        case WM_DISPLAYCHANGE: return OnDisplayChange(state, window, wParam, lParam);
        case MSG_TRAY_ICON: return OnTrayIcon(state, window, wParam, lParam);
        case MSG_APPBAR: return OnAppBar(state, window, wParam, lParam);
        case MSG_VOICE_LOAD_DONE: return OnVoiceLoadDone(state);
        case MSG_VOICE_DIALOG_DONE: return OnVoiceDialogDone(state);
        // Reports that the rings have stopped, not that a thread has ended, so no handle is closed
        // here; MSG_ALARM_DIALOG_DONE does that. A wParam other than 0 asks for the time to be
        // spoken.
        case MSG_ALARM_STOPPED: OnAlarmsStopped(state, wParam != 0); return 0;
        // These workers leave no result to take over on this thread, so closing the handle is
        // enough.
        case MSG_SPEAK_DONE:
        case MSG_ALARM_DIALOG_DONE:
        case MSG_ALARM_IMPORT_DONE:
        case MSG_ALARM_TEST_DONE: return OnThreadDone(state, message);
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace tw
