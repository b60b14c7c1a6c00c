// The calendar's own look: the keys of its theme and of its fonts and
// colours, and what the calendar draws besides the days.
#pragma once

#include "config/clock_config.h"
#include "config/config_port.h"

namespace tw {

// right := max(right, left), bottom := max(bottom, top).
void NormaliseBox(HostRect& box);
bool BoxHasArea(const HostRect& box);

// Keys 95 to 119 (kKeyCalendarGlass to kKeyMonthAndYearShadowColor), then
// the boxes normalised and the shown flags set.
void ReadOwnCalendarLook(ClockConfig& config, ConfigPort& cfg);

// The cell sizes of the day grid and of the row of weekday names.
void ComputeCalendarCells(ClockConfig& config);

} // namespace tw
