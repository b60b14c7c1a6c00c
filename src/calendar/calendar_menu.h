// The calendar's context menu and its commands.
#pragma once

#include <cstdint>

#include "calendar/calendar_names.h"
#include "calendar/calendar_window_rules.h"
#include "base/menu_commands.h"
#include "base/menu_state.h"
#include "base/menu_tree.h"

namespace tw {

// The calendar's own ids, beside CMD_DATE_TIME and CMD_CALENDAR.
constexpr std::uint32_t CMD_STAY_VISIBLE = 0x0405; // "Оставаться видимым..."
constexpr std::uint32_t CMD_MONTH = 0x0413;        // + month 1-12

// What the menu shows, read when the user right-clicks.
struct CalendarMenuSnapshot {
    int showCalendar = 0; // kKeyShowBuildInCalendar
    bool stayVisible = false;
    int currentMonth = 1;   // today's: the default item
    int displayedMonth = 1; // the radio mark
    const MonthNames& months;
};

// Take the snapshot before BeginCalendarMenu, which sets kKeyStayVisible.
MenuTree BuildCalendarMenu(const CalendarMenuSnapshot& snapshot);

// Around the tracking: the calendar must not hide while the menu is open.
// The menu state is the one the clock's menus use.
void BeginCalendarMenu(MenuState& menus, bool& stayVisible);
void EndCalendarMenu(MenuState& menus, bool& stayVisible);

enum class CalendarAction {
    WriteStayVisible,   // WriteBoolSetting(kKeyStayVisible) with its new value
    AskHostForDateTime, // HOST_DATE_TIME to the host window, a zeroed 263-byte buffer
    HideCalendar,       // HideCalendarWindow
    ShowDisplayedMonth, // ShowMonth(displayedMonth), then RedrawCalendar
};

// WM_COMMAND (the low word of wParam). Any id that is none of the first
// three shows the displayed month again.
CalendarAction CalendarCommand(std::uint32_t id, int& displayedMonth, bool& stayVisible);

} // namespace tw
