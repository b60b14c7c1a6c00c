// "Stay Visible" around the clock's two menus and the command that follows them.
#include "clock/clock_menu.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// The right-click menu holds the calendar up while it is open; the value before it comes back
// when it ends, and again with the command, in whichever order the two arrive.
TEST(ClockMenuStayVisible, RightClickMenuHoldsTheCalendarAndGivesTheValueBack) {
    for (bool before : {false, true}) {
        for (bool commandFirst : {false, true}) {
            MenuState menus;
            bool stay = before;
            BeginClockMenu(menus, stay);
            EXPECT_TRUE(stay) << before;
            if (commandFirst) {
                BeforeClockCommand(menus, stay);
                EXPECT_EQ(stay, before);
                EndClockMenu(menus, stay);
            } else {
                EndClockMenu(menus, stay);
                EXPECT_EQ(stay, before);
                BeforeClockCommand(menus, stay);
            }
            EXPECT_EQ(stay, before) << before << commandFirst;
            EXPECT_FALSE(menus.open); // the menu's own build and destroy keep that
        }
    }
}

// The tray menu leaves the value as it is; its command gets back the value of this opening,
// not the one an earlier right click saved.
TEST(ClockMenuStayVisible, TrayMenuSavesTheValueOfItsOwnOpening) {
    for (bool now : {false, true}) {
        MenuState menus;
        bool stay = !now;
        BeginClockMenu(menus, stay); // an old right click saved the opposite
        EndClockMenu(menus, stay);
        stay = now; // changed since, by the calendar's own menu
        BeginTrayMenu(menus, stay);
        EXPECT_EQ(stay, now);
        stay = true; // whatever happens while the tray menu is open
        BeforeClockCommand(menus, stay);
        EXPECT_EQ(stay, now);
    }
}

} // namespace
} // namespace tw
