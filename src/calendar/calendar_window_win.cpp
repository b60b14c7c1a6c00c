#include "calendar/calendar_window_win.h"

#include <windows.h>

#include "frame/plugin_global_win.h"

namespace tw {

namespace {

const char kCalendarClass[] = "TickwellCal";

} // namespace

bool CreateCalendarWindow(PluginState&) {
    return true;
}

void BuildCalendarNameTables(PluginState&) {}

void BuildTodaysMonthGrid(PluginState&) {}

void ShowCalendarAtStart(PluginState& state) {
    if (state.calendarWindow == nullptr)
        state.config.showCalendar = 0; // in memory only
}

void StartCalendarGhostTimer(PluginState&) {}

void RestoreCalendarTopmost(PluginState&) {}

void DestroyCalendarWindow(PluginState& state) {
    if (state.calendarWindow != nullptr) {
        DestroyWindow(AsWindow(state.calendarWindow));
        state.calendarWindow = nullptr;
    }
    // Whenever it was registered: a class left behind would point at freed
    // code and refuse the next start's registration.
    if (state.calendarClassRegistered) {
        UnregisterClassA(kCalendarClass, PluginInstance());
        state.calendarClassRegistered = false;
    }
}

} // namespace tw
