// Values borrowed, read only, from the host's own taskbar clock (section
// "TaskbarClockEx") when the plugin's own are missing.
#pragma once

#include "config/clock_config.h"
#include "config/config_port.h"
#include "config/font_port.h"

namespace tw {

// Inside the loader's open read batch; leaves "TaskbarClockEx" selected.
// Nothing is borrowed unless "@BackgroundType" is 1.
void BorrowCalendarLook(ClockConfig& config, ConfigPort& cfg, FontPort& fonts);

// The key "Skin" of "TaskbarClockEx" into kKeyTaskbarSkin; leaves that
// section selected.
void BorrowTaskbarSkinName(ClockConfig& config, ConfigPort& cfg);

// The point of a host rectangle: its centre, moved 4 right and 4 up.
HostPoint RectLabelPoint(const HostRect& rect);

} // namespace tw
