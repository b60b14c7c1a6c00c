// Bringing the clock face to the screen, from the plugin's state.
#pragma once

#include <windows.h>

#include "frame/plugin_state.h"
#include "render/clock_frames_win.h"

namespace tw {

// What a frame of the clock reads, from the plugin's state.
ClockFrame ClockFrameOf(PluginState& state);

// Start step 15: the layered path with its first frame, or the region path,
// for a theme face outside the taskbar.
void ShapeClock(PluginState& state);

// A new frame: at once when layered, else through WM_PAINT. Nothing while a
// full-screen application is in front or the clock is being dragged.
void RedrawClock(PluginState& state);

// WM_PAINT outside the taskbar and in it.
void PaintClock(PluginState& state, HWND window, HDC dc);
void PaintClockTaskbar(PluginState& state, HWND window, HDC dc);

// Before the first frame: today's date for the week-day indicator. The
// previous date is set afresh by the start, so the first tick still runs
// the date change.
void StartFace(PluginState& state);

// TIMER_TICK's face steps: the glyph string, the text time and the date.
void TickFace(PluginState& state);

// The stop: the stretch work record of the face's own.
void ReleaseFacePictures(PluginState& state);

} // namespace tw
