// The calendar window's part in the start and the stop. Until the calendar
// lands there is no calendar window: "Calendar Background" is never loaded.
#pragma once

#include "frame/plugin_state.h"

namespace tw {

// Start step 17: registers "TickwellCal" and creates the calendar window when
// its background is loaded and the calendar is on. False only when the class
// can't be registered: the start then ends with the clock hidden.
bool CreateCalendarWindow(PluginState& state);

// Start step 19: the week-day and month names.
void BuildCalendarNameTables(PluginState& state);

// Start step 21: the month grid of today, which becomes the displayed month.
void BuildTodaysMonthGrid(PluginState& state);

// Start step 23: shows and places the calendar as "Show Build-in Calendar" asks.
void ShowCalendarAtStart(PluginState& state);

// Start step 31: the calendar's ghost timer in its ghost lock mode.
void StartCalendarGhostTimer(PluginState& state);

// Brings the calendar back on top after a full-screen application, in its mode 2.
void RestoreCalendarTopmost(PluginState& state);

// Stop step 12k: destroys the calendar window and unregisters its class.
void DestroyCalendarWindow(PluginState& state);

} // namespace tw
