/*
 * Gathers what a clock frame reads, and moves both windows out of the way of a full-screen
 * application and back. SinkWindows and RestoreTopmost form a pair around `fullscreenActive`,
 * which the first sets and the second clears.
 */
#include "window/window_ops_win.h"

#include <windows.h>

#include "alarms/alarm_ringing.h"
#include "render/clock_output_win.h"
#include "render/face_tick.h"

namespace tw {

namespace {

// Position and size stay; no activation, owner order untouched.
constexpr UINT kKeepPlace = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

} // namespace

ClockFrame ClockFrameOf(PluginState& s, const LocalTime& now) {
    ClockFrame f{s.config,     s.skins,          s.config.faceGeometry, s.render.face,
                 s.render.gdi, s.render.stretch, s.start.host,          s.renderWin};
    f.now = now;
    // The alarm states are taken at this moment, so each redraw needs a new frame.
    f.alarmArmed = AnyAlarmArmed(s.alarmList);
    f.anyAlarmRinging = AnyAlarmRinging(s.alarmList);
    return f;
}

TimerWindows TimerWindowsOf(const PluginState& s) {
    return {s.clockWin.window, s.calendarWin.window};
}

void SinkWindows(PluginState& s) {
    // HWND_BOTTOM also ends a window's topmost state, which is why RestoreTopmost has to set it
    // again.
    SetWindowPos(s.clockWin.window, HWND_BOTTOM, 0, 0, 0, 0, kKeepPlace);
    if (s.calendarWin.window != nullptr)
        SetWindowPos(s.calendarWin.window, HWND_BOTTOM, 0, 0, 0, 0, kKeepPlace);
    s.clock.fullscreenActive = true;
}

void RestoreTopmost(PluginState& s, const LocalTime& now) {
    // Cleared before the redraw, which is handed the same clock record.
    s.clock.fullscreenActive = false;
    if (s.config.clockZOrder == 2)
        SetWindowPos(s.clockWin.window, HWND_TOPMOST, 0, 0, 0, 0, kKeepPlace);
    ClockFrame frame = ClockFrameOf(s, now);
    RedrawClock(s.clock, s.clockWin.window, frame);
    if (s.calendarWin.window != nullptr && s.config.calendarZOrder == 2)
        SetWindowPos(s.calendarWin.window, HWND_TOPMOST, 0, 0, 0, 0, kKeepPlace);
}

} // namespace tw
