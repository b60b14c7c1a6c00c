#include "window/clock_window_proc_win.h"

#include "frame/plugin_global_win.h"
#include "frame/worker_threads_win.h"
#include "render/clock_output_win.h"
#include "window/plugin_messages.h"
#include "window/timer_ids.h"
#include "window/window_ops_win.h"

namespace tw {

namespace {

constexpr WPARAM kAbnFullscreenApp = 2;

LRESULT OnPaint(PluginState& state, HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (state.config.clockZOrder == 3)
        PaintClockTaskbar(state, window, dc);
    else
        PaintClock(state, window, dc);
    EndPaint(window, &paint);
    return 0;
}

LRESULT OnTimer(PluginState& state, HWND window, WPARAM id, LPARAM lParam) {
    if (id == TIMER_TICK) {
        // c-d: the face's strings and the date, then the frame.
        TickFace(state);
        RedrawClock(state);
        return 0;
    }
    return DefWindowProcA(window, WM_TIMER, id, lParam);
}

LRESULT OnAppBar(PluginState& state, HWND window, WPARAM notification, LPARAM lParam) {
    if (notification != kAbnFullscreenApp)
        return DefWindowProcA(window, MSG_APPBAR, notification, lParam);
    if (lParam != 0)
        SinkWindows(state);
    else
        RestoreTopmost(state);
    return 0;
}

// A worker's "done" message: its handle is closed here, on the window's thread.
LRESULT OnThreadDone(HostHandle& thread) {
    FinishWorkerThread(thread);
    return 0;
}

} // namespace

LRESULT CALLBACK ClockWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PluginState& state = Plugin();
    switch (message) {
        case WM_PAINT: return OnPaint(state, window);
        case WM_CLOSE: return 0; // only the stop destroys the clock
        case WM_ERASEBKGND: return 1;
        case WM_SETTINGCHANGE: RedrawClock(state); return 0;
        case WM_TIMER: return OnTimer(state, window, wParam, lParam);
        case MSG_APPBAR: return OnAppBar(state, window, wParam, lParam);
        case MSG_SPEAK_DONE: return OnThreadDone(state.threads.talk);
        case MSG_ALARM_DIALOG_DONE: return OnThreadDone(state.threads.alarmDialog);
        case MSG_ALARM_IMPORT_DONE: return OnThreadDone(state.threads.alarmImport);
        case MSG_VOICE_LOAD_DONE: return OnThreadDone(state.threads.voiceLoad);
        case MSG_VOICE_DIALOG_DONE: return OnThreadDone(state.threads.voiceInfo);
        case MSG_ALARM_TEST_DONE: return OnThreadDone(state.threads.alarmTest);
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace tw
