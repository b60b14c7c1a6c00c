// ToggleCalendar and the clock menu's calendar command: what becomes of the calendar window.
#pragma once

#include <cstdint>

namespace tw {

struct CalendarToggle {
    bool show = false;             // ShowCalendarWindow
    bool hide = false;             // HideCalendarWindow
    bool clearStayVisible = false; // kKeyStayVisible off, in memory only
};

// After PlaceCalendar: only a calendar shown on a click changes, from shown to hidden and back.
CalendarToggle DecideToggleCalendar(std::int32_t showCalendar, bool calendarVisible);

enum class CalendarCommandAction {
    Toggle, // ToggleCalendar
    Hide,   // HideCalendarWindow and kKeyStayVisible off
};

// The menu item toggles a calendar shown on a click; in every other mode it puts the calendar
// away.
CalendarCommandAction DecideCalendarCommand(std::int32_t showCalendar);

} // namespace tw
