// The modes a user picks on the settings pages, by name. The configuration stores their
// numbers, so each name keeps its number; fields holding a mode stay plain ints, read and
// range-checked as stored.
#pragma once

#include <cstdint>

namespace tw {

// kKeyClockZOrder, and kKeyCalendarZOrder from 0 to 2.
enum PlacementMode : std::int32_t {
    kPlaceOnDesktop = 0, // under every window, sunk with the desktop
    kPlaceNormal = 1,    // an ordinary window
    kPlaceOnTop = 2,     // above all windows
    kPlaceInTaskbar = 3, // docked in the host's taskbar (the clock only)
};

// kKeyLockMode, and kKeyCalendarLockMode with the same meanings.
enum LockMode : std::int32_t {
    kLockFree = 0,      // dragged with the mouse
    kLockLocked = 1,    // stays where it is
    kLockHideHover = 2, // hides while the mouse is over it
    kLockGhost = 3,     // click-through
};

// kKeyShowBuildInCalendar.
enum CalendarShowMode : std::int32_t {
    kCalendarNever = 0,
    kCalendarOnHover = 1, // while the mouse rests on the clock
    kCalendarOnClick = 2, // a click on the clock shows and hides it
    kCalendarAlways = 3,
};

} // namespace tw
