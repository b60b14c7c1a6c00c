// Operations of the running clock window. The clock window is the hub of
// the plugin: its handlers and these operations are the one layer that
// reaches across the subsystems' records, so they take the plugin's state
// and hand each subsystem only its own records.
#pragma once

#include <windows.h>

#include "hub/plugin_state_win.h"
#include "calendar/calendar_output_win.h"
#include "render/clock_frames_win.h"
#include "hub/timer_table_win.h"

namespace tw {

// What a frame of the clock reads, at the moment `now`.
ClockFrame ClockFrameOf(PluginState& state, const LocalTime& now);

TimerWindows TimerWindowsOf(const PluginState& state);

// A new frame of the clock at `now` (see RedrawClock).
void RedrawClockAt(PluginState& state, const LocalTime& now);

// What a frame of the calendar reads.
CalendarFrame CalendarFrameOf(PluginState& state);

// A new frame of the calendar (see RedrawCalendar).
void RedrawCalendarNow(PluginState& state);

// Shows or hides the clock window when it is not so already.
void ShowClock(ClockWindowState& clock, HWND window);
void HideClock(ClockWindowState& clock, HWND window);

// Moves the calendar beside the clock, where it follows the clock.
void PlaceCalendar(PluginState& state);

// A single click: the calendar placed, then shown or hidden in its click mode.
void ToggleCalendar(PluginState& state);

// A double click and the tray icon's left press.
void SpeakOrStop(PluginState& state);

// StartTalkTask with what the state holds now: the scheduler's last hour,
// the open pack, kKeyChimeWaveFile.
void StartTalk(PluginState& state, bool chime, bool speak);

// One counted press or release; TIMER_CLICK's callback decides.
void ClickEvent(PluginState& state);
void CALLBACK ClickDecisionTimer(HWND window, UINT message, UINT_PTR id, DWORD time);

// A full-screen application is in front: both windows go to the bottom and
// stop redrawing.
void SinkWindows(PluginState& state);

// It has ended: windows of mode 2 go back on top and everything redraws.
void RestoreTopmost(PluginState& state, const LocalTime& now);

} // namespace tw
