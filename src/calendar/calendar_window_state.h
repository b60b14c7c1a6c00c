// What the calendar window knows about itself, apart from its handle.
#pragma once

#include "TorvaneSDK.h"

namespace tw {

struct CalendarWindowState {
    bool visible = false;               // calendarVisible
    bool layered = false;               // calendarLayered
    HostRect rect{};                    // calendarRect
    bool dragging = false;              // calendarDragging: RedrawCalendar draws nothing
    bool stayVisibleBeforeDrag = false; // kKeyStayVisible before the user moved the calendar
    bool ghostSolid = false;            // lock mode 3: the click-through style is off for now
    HostRect hoverRect{};               // calendarHoverRect: where the calendar was
};

} // namespace tw
