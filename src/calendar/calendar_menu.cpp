/*
 * Builds the calendar's context menu from a snapshot and turns a chosen id into an action for the
 * caller to carry out. BeginCalendarMenu forces stayVisible on and EndCalendarMenu restores the
 * saved value, so a command that changes stayVisible must run after the end call or its change is
 * lost.
 */
#include "calendar/calendar_menu.h"

#include "base/clock_modes.h"

namespace tw {

namespace {

MenuItem Item(std::string text, std::uint32_t id) {
    MenuItem item;
    item.text = std::move(text);
    item.id = id;
    return item;
}

} // namespace

MenuTree BuildCalendarMenu(const CalendarMenuSnapshot& s) {
    MenuTree menu;
    if (s.showCalendar == kCalendarOnHover) {
        MenuItem stay = Item("Оставаться видимым...", CMD_STAY_VISIBLE);
        stay.checked = s.stayVisible;
        menu.push_back(std::move(stay));
    }
    menu.push_back(Item("Настроить дату и время", CMD_DATE_TIME));
    menu.push_back(MenuSeparator());
    for (int month = 1; month <= 12; ++month) {
        // Ids run from 0x0414 for January to 0x041F for December.
        MenuItem item = Item(s.months[month - 1], CMD_MONTH + month);
        item.isDefault = month == s.currentMonth;
        item.checked = item.radio = month == s.displayedMonth;
        menu.push_back(std::move(item));
    }
    if (s.showCalendar == kCalendarOnHover || s.showCalendar == kCalendarOnClick) {
        menu.push_back(MenuSeparator());
        menu.push_back(Item("Скрыть Календарь", CMD_CALENDAR));
    }
    return menu;
}

void BeginCalendarMenu(MenuState& menus, bool& stayVisible) {
    menus.open = true;
    // Save before forcing the flag; a second begin without an end would save the forced true.
    menus.savedStayVisible = stayVisible;
    stayVisible = true;
}

void EndCalendarMenu(MenuState& menus, bool& stayVisible) {
    menus.open = false;
    stayVisible = menus.savedStayVisible;
}

CalendarAction CalendarCommand(std::uint32_t id, int& displayedMonth, bool& stayVisible) {
    switch (id) {
        case CMD_STAY_VISIBLE: stayVisible = !stayVisible; return CalendarAction::WriteStayVisible;
        case CMD_DATE_TIME: return CalendarAction::AskHostForDateTime;
        case CMD_CALENDAR: stayVisible = false; return CalendarAction::HideCalendar;
        default: break;
    }
    // CMD_MONTH itself is no month; 0x0416 gives 3. Other ids leave displayedMonth unchanged.
    if (id > CMD_MONTH && id <= CMD_MONTH + 12)
        displayedMonth = static_cast<int>(id - CMD_MONTH);
    return CalendarAction::ShowDisplayedMonth;
}

} // namespace tw
