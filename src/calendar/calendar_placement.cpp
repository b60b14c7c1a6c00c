#include "calendar/calendar_placement.h"

#include "base/clock_modes.h"
#include "config/int_math.h"

namespace tw {

bool CalendarFollowsClock(const CalendarPlacementInputs& in) {
    if (in.clockDragging || in.stayVisible)
        return false;
    return in.showCalendar == kCalendarOnHover || in.clockZOrder == kPlaceInTaskbar;
}

std::optional<HostPoint> PlaceCalendarAt(const CalendarPlacementInputs& in) {
    if (!CalendarFollowsClock(in))
        return std::nullopt;
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (in.clockZOrder == kPlaceInTaskbar) {
        // 3. Right edges aligned above the docked clock, then away from the
        // taskbar's edge, two pixels clear of it.
        x = SaturatingAdd(in.clockRect.left, SaturatingAdd(in.clockWidth, -in.calendarWidth));
        y = SaturatingAdd(in.clockRect.top, -in.calendarHeight);
        switch (in.taskbarEdge) {
            case 0: x = SaturatingAdd(in.taskbarThickness, 2); break;
            case 1: y = SaturatingAdd(in.taskbarThickness, 2); break;
            case 2:
                x = SaturatingAdd(SaturatingAdd(in.screenWidth, -in.taskbarThickness),
                                  -SaturatingAdd(in.calendarWidth, 2));
                break;
            case 3:
                y = SaturatingAdd(SaturatingAdd(in.screenHeight, -in.taskbarThickness),
                                  -SaturatingAdd(in.calendarHeight, 2));
                break;
            default: break;
        }
        if (x < 0)
            x = 0;
        if (y < 0)
            y = 0;
    } else {
        // 4. Right-aligned just below the clock, or just above it where it
        // would reach into the strip as high as the taskbar. No clamping.
        x = SaturatingAdd(in.xPos, SaturatingAdd(in.clockWidth, -in.calendarWidth));
        y = SaturatingAdd(in.yPos, in.clockHeight);
        const std::int32_t lowest =
            SaturatingAdd(SaturatingAdd(in.screenHeight, -in.calendarHeight), -in.taskbarThickness);
        if (lowest < y)
            y = SaturatingAdd(in.yPos, -in.calendarHeight);
    }
    // 5.
    if (x == in.calendarX && y == in.calendarY)
        return std::nullopt;
    return HostPoint{x, y};
}

} // namespace tw
