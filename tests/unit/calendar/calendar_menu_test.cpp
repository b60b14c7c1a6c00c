/*
 * Checks the calendar's menu from its building to the command picked in it. BuildCalendarMenu
 * turns a snapshot into a MenuTree, which Describe flattens into text so that a failed comparison
 * prints the whole menu. BeginCalendarMenu and EndCalendarMenu run as a pair around one MenuState,
 * since the second gives back the flag the first put aside. CalendarCommand gets its ids directly
 * and is judged by the action it returns and by what it leaves in the month and the flag.
 */
#include "calendar/calendar_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/locale_tables.h"

namespace tw {
namespace {

using Lines = std::vector<std::string>;

// One line per item: id, text and marks; "--" for a separator.
Lines Describe(const MenuTree& menu) {
    Lines lines;
    for (const MenuItem& item : menu) {
        if (item.separator) {
            lines.push_back("--");
            continue;
        }
        // Sixteen bytes hold eight hex digits, the space and the terminator; a four-digit id such
        // as 0414 takes six.
        char id[16];
        std::snprintf(id, sizeof id, "%04X ", item.id);
        std::string line = id + item.text;
        // The radio flag counts only on a checked item, so an unchecked radio item looks plain
        // here.
        if (item.checked)
            line += item.radio ? " (radio)" : " (check)";
        if (item.isDefault)
            line += " (default)";
        if (item.greyed)
            line += " (grey)";
        if (!item.submenu.empty())
            line += " (submenu)";
        lines.push_back(line);
    }
    return lines;
}

MonthNames Months() {
    TableLocale russian(LocaleLanguage::Russian);
    return BuildCalendarNames(russian, 0, 1).months;
}

TEST(BuildCalendarMenu, ItemsPerShowCalendar) {
    const MonthNames months = Months();
    // The ids are hex and run on from January at 0414. In the snapshot below, 3 makes March (0416)
    // the default item and 8 puts the radio mark on August (041B).
    const Lines monthItems = {
        "0414 январь",   "0415 февраль", "0416 март (default)", "0417 апрель",
        "0418 май",      "0419 июнь",    "041A июль",           "041B август (radio)",
        "041C сентябрь", "041D октябрь", "041E ноябрь",         "041F декабрь",
    };
    struct Case {
        int showCalendar;
        bool stayVisible;
        Lines head;
        Lines tail;
    } cases[] = {
        {1, true, {"0405 Оставаться видимым... (check)"}, {"--", "0408 Скрыть Календарь"}},
        {1, false, {"0405 Оставаться видимым..."}, {"--", "0408 Скрыть Календарь"}},
        {2, true, {}, {"--", "0408 Скрыть Календарь"}},
        {3, true, {}, {}},
    };
    for (const Case& c : cases) {
        Lines expected = c.head;
        expected.push_back("0403 Настроить дату и время");
        expected.push_back("--");
        expected.insert(expected.end(), monthItems.begin(), monthItems.end());
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        CalendarMenuSnapshot snapshot{c.showCalendar, c.stayVisible, 3, 8, months};
        EXPECT_EQ(Describe(BuildCalendarMenu(snapshot)), expected) << c.showCalendar;
    }
}

TEST(BuildCalendarMenu, TheCurrentMonthShownIsBothDefaultAndMarked) {
    // Mode 3 adds nothing after the months, so the last line is December.
    CalendarMenuSnapshot snapshot{3, false, 12, 12, Months()};
    Lines lines = Describe(BuildCalendarMenu(snapshot));
    EXPECT_EQ(lines.back(), "041F декабрь (radio) (default)");
}

TEST(CalendarMenu, StayVisibleHeldWhileTheMenuIsOpen) {
    for (bool stay : {false, true}) {
        MenuState w;
        bool stayVisible = stay;
        BeginCalendarMenu(w, stayVisible);
        EXPECT_TRUE(w.open);
        // The old value has to be saved before the flag is forced on, or a false flag would come
        // back as true.
        EXPECT_TRUE(w.savedStayVisible == stay);
        EXPECT_TRUE(stayVisible);
        EndCalendarMenu(w, stayVisible);
        EXPECT_FALSE(w.open);
        EXPECT_EQ(stayVisible, stay);
    }
}

TEST(CalendarCommand, WhatEachCommandDoes) {
    // Hiding clears the flag, and only CMD_MONTH + 1 to + 12 choose a month; the ids just outside
    // that range leave 7 in place.
    struct Case {
        std::uint32_t id;
        bool stayBefore;
        CalendarAction action;
        bool stayAfter;
        int monthAfter; // from 7
    } cases[] = {
        {CMD_STAY_VISIBLE, false, CalendarAction::WriteStayVisible, true, 7},
        {CMD_STAY_VISIBLE, true, CalendarAction::WriteStayVisible, false, 7},
        {CMD_DATE_TIME, true, CalendarAction::AskHostForDateTime, true, 7},
        {CMD_CALENDAR, true, CalendarAction::HideCalendar, false, 7},
        {CMD_MONTH + 1, true, CalendarAction::ShowDisplayedMonth, true, 1},
        {CMD_MONTH + 12, false, CalendarAction::ShowDisplayedMonth, false, 12},
        // Any other id shows the displayed month again.
        {CMD_MONTH, false, CalendarAction::ShowDisplayedMonth, false, 7},
        {CMD_MONTH + 13, false, CalendarAction::ShowDisplayedMonth, false, 7},
        {0x0401, false, CalendarAction::ShowDisplayedMonth, false, 7},
        {0, false, CalendarAction::ShowDisplayedMonth, false, 7},
    };
    for (const Case& c : cases) {
        int month = 7;
        bool stay = c.stayBefore;
        EXPECT_EQ(CalendarCommand(c.id, month, stay), c.action) << std::hex << c.id;
        EXPECT_EQ(stay, c.stayAfter) << std::hex << c.id;
        EXPECT_EQ(month, c.monthAfter) << std::hex << c.id;
    }
}

} // namespace
} // namespace tw
