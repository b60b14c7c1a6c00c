#include "calendar/calendar_window_win.h"

namespace tw {

namespace {

const char kCalendarClass[] = "TickwellCal";

} // namespace

bool CreateCalendarWindow(CalendarWindowWin&, StartRecord&) {
    return true;
}

void ShowCalendarAtStart(CalendarWindowWin& calendarWin, CalendarWindowState&,
                         ClockConfig& config) {
    if (calendarWin.window == nullptr)
        config.showCalendar = 0; // in memory only
}

void RemoveDateTooltip(CalendarWindowWin& calendarWin, const HostInfo& host) {
    SendMessageA(static_cast<HWND>(host.tipWindow), TTM_DELTOOLA, 0,
                 reinterpret_cast<LPARAM>(&calendarWin.dateTip));
}

void DestroyCalendarWindow(CalendarWindowWin& calendarWin, StartRecord& start) {
    if (calendarWin.window != nullptr) {
        DestroyWindow(calendarWin.window);
        calendarWin.window = nullptr;
    }
    // Whenever it was registered: a class left behind would point at freed
    // code and refuse the next start's registration.
    if (start.calendarClassRegistered) {
        UnregisterClassA(kCalendarClass, static_cast<HINSTANCE>(start.instance));
        start.calendarClassRegistered = false;
    }
}

} // namespace tw
