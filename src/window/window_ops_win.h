// Operations of the running clock window. The clock window is the hub of
// the plugin: its handlers and these operations are the one layer that
// reaches across the subsystems' records, so they take the plugin's state
// and hand each subsystem only its own records.
#pragma once

#include "frame/plugin_state_win.h"
#include "render/clock_frames_win.h"
#include "window/timer_table_win.h"

namespace tw {

// What a frame of the clock reads, at the moment `now`.
ClockFrame ClockFrameOf(PluginState& state, const LocalTime& now);

TimerWindows TimerWindowsOf(const PluginState& state);

// A full-screen application is in front: both windows go to the bottom and
// stop redrawing.
void SinkWindows(PluginState& state);

// It has ended: windows of mode 2 go back on top and everything redraws.
void RestoreTopmost(PluginState& state, const LocalTime& now);

} // namespace tw
