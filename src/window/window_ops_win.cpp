#include "window/window_ops_win.h"

#include <windows.h>

#include "calendar/calendar_window_win.h"
#include "frame/plugin_global_win.h"
#include "render/clock_output_win.h"

namespace tw {

namespace {

// Position and size stay; no activation, owner order untouched.
constexpr UINT kKeepPlace = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

} // namespace

void SinkWindows(PluginState& state) {
    SetWindowPos(AsWindow(state.clockWindow), HWND_BOTTOM, 0, 0, 0, 0, kKeepPlace);
    if (state.calendarWindow != nullptr)
        SetWindowPos(AsWindow(state.calendarWindow), HWND_BOTTOM, 0, 0, 0, 0, kKeepPlace);
    state.fullscreenActive = true;
}

void RestoreTopmost(PluginState& state) {
    state.fullscreenActive = false;
    if (state.config.clockZOrder == 2)
        SetWindowPos(AsWindow(state.clockWindow), HWND_TOPMOST, 0, 0, 0, 0, kKeepPlace);
    RedrawClock(state);
    RestoreCalendarTopmost(state);
}

} // namespace tw
