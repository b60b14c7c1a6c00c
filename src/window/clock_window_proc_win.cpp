/*
 * Receives the clock window's messages and passes them to small handlers that work on the one
 * state from Plugin(). A tick updates the face and the date and then redraws; painting and a
 * settings change draw from the state as it stands. Full-screen notices lower or restore the
 * windows, and a worker's "done" message finishes its thread. Messages without a case go to
 * DefWindowProcA.
 */
#include "window/clock_window_proc_win.h"

#include "alarms/alarm_ringing.h"
#include "calendar/calendar_tick.h"
#include "calendar/calendar_window_win.h"
#include "frame/plugin_global_win.h"
#include "frame/worker_threads_win.h"
#include "render/clock_output_win.h"
#include "render/face_tick.h"
#include "render/system_locale_win.h"
#include "window/plugin_messages.h"
#include "window/timer_ids.h"
#include "window/window_ops_win.h"

namespace tw {

namespace {

// The value of ABN_FULLSCREENAPP in shellapi.h.
constexpr WPARAM kAbnFullscreenApp = 2;

LRESULT OnPaint(PluginState& s, HWND window) {
    ClockFrame frame = ClockFrameOf(s, CurrentLocalTime());
    PAINTSTRUCT paint;
    // BeginPaint also marks the window as painted; without it Windows would keep sending WM_PAINT.
    // Each call needs its EndPaint.
    HDC dc = BeginPaint(window, &paint);
    PaintClock(s.clock, window, dc, frame);
    EndPaint(window, &paint);
    return 0;
}

LRESULT OnSettingChange(PluginState& s) {
    ClockFrame frame = ClockFrameOf(s, CurrentLocalTime());
    RedrawClock(s.clock, s.clockWin.window, frame);
    return 0;
}

// The tick: the face's strings and the date, then the frame.
void OnTick(PluginState& s) {
    // One reading of the time serves the face, the date and the frame, so they cannot disagree
    // when a second or midnight passes in between.
    const LocalTime now = CurrentLocalTime();
    SystemLocale locale;
    FaceTick(s.render.face, s.config, s.config.faceGeometry, now, locale,
             AnyAlarmRinging(s.alarmList));
    const DateChange date =
        CalendarDateTick(s.calendar, now, locale, s.config.weekStartAt, s.config.weekSkinStartAt);
    // The weekday and the tooltip change only with the date, so other ticks skip them.
    if (date.changed) {
        s.render.face.weekDayIndex = date.weekDayIndex;
        SetDateTooltip(s.calendarWin, s.start.host, s.clockWin.window,
                       static_cast<HINSTANCE>(s.start.instance), date.tooltipText);
    }
    // Built after the face and weekday are updated, so the frame shows this tick's values.
    ClockFrame frame = ClockFrameOf(s, now);
    RedrawClock(s.clock, s.clockWin.window, frame);
}

LRESULT OnTimer(PluginState& s, HWND window, WPARAM id, LPARAM lParam) {
    if (id == TIMER_TICK) {
        OnTick(s);
        return 0;
    }
    return DefWindowProcA(window, WM_TIMER, id, lParam);
}

LRESULT OnAppBar(PluginState& s, HWND window, WPARAM notification, LPARAM lParam) {
    if (notification != kAbnFullscreenApp)
        return DefWindowProcA(window, MSG_APPBAR, notification, lParam);
    // For this notification a nonzero lParam means a full-screen application has opened, zero that
    // the last one has closed.
    if (lParam != 0)
        SinkWindows(s);
    else
        RestoreTopmost(s, CurrentLocalTime());
    return 0;
}

// A worker's "done" message: the handle stored at this moment is closed here,
// on the window's thread.
LRESULT OnThreadDone(PluginState& s, UINT message) {
    // The row holds a pointer to a member of `threads`, so one handler serves all six messages; a
    // message without a row closes nothing.
    if (const WorkerThreadRow* row = WorkerThreadOfMessage(message))
        FinishWorkerThread(s.threads.*row->handle);
    return 0;
}

} // namespace

LRESULT CALLBACK ClockWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PluginState& state = Plugin();
    switch (message) {
        case WM_PAINT: return OnPaint(state, window);
        case WM_CLOSE: return 0; // only the stop destroys the clock
        // Tells Windows the background is done, so nothing is wiped before the clock is painted,
        // which would flicker.
        case WM_ERASEBKGND: return 1;
        case WM_SETTINGCHANGE: return OnSettingChange(state);
        case WM_TIMER: return OnTimer(state, window, wParam, lParam);
        case MSG_APPBAR: return OnAppBar(state, window, wParam, lParam);
        case MSG_SPEAK_DONE:
        case MSG_ALARM_DIALOG_DONE:
        case MSG_ALARM_IMPORT_DONE:
        case MSG_VOICE_LOAD_DONE:
        case MSG_VOICE_DIALOG_DONE:
        case MSG_ALARM_TEST_DONE: return OnThreadDone(state, message);
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace tw
