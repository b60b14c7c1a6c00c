// Where PlaceCalendar puts the calendar beside the clock.
#pragma once

#include <cstdint>
#include <optional>

#include "TorvaneSDK.h"

namespace tw {

struct CalendarPlacementInputs {
    std::int32_t showCalendar = 0; // kKeyShowBuildInCalendar
    std::int32_t clockZOrder = 0;  // kKeyClockZOrder
    bool stayVisible = false;      // kKeyStayVisible
    bool clockDragging = false;
    HostRect clockRect{};            // the clock's window rectangle, taken just before
    std::int32_t xPos = 0, yPos = 0; // kKeyXPos, kKeyYPos
    std::int32_t clockWidth = 0, clockHeight = 0;
    std::int32_t calendarWidth = 0, calendarHeight = 0;
    std::int32_t taskbarThickness = 0;
    std::int32_t taskbarEdge = 3; // the host's: 0 left, 1 top, 2 right, 3 bottom
    std::int32_t screenWidth = 0, screenHeight = 0;
    std::int32_t calendarX = 0, calendarY = 0; // kKeyCalendarXPos, kKeyCalendarYPos
};

// Step 1: the calendar follows the clock only in hover mode (1) or in the
// taskbar, and not while the clock moves or kKeyStayVisible holds it.
bool CalendarFollowsClock(const CalendarPlacementInputs& in);

// The calendar's new top-left corner, or nothing when it does not follow
// the clock or already stands there. Sums saturate: positions are stored
// without a range check.
std::optional<HostPoint> PlaceCalendarAt(const CalendarPlacementInputs& in);

} // namespace tw
