// Bringing the clock face to the screen: the output path chosen at start,
// a new frame on each tick, the paint of a window that is not layered.
#pragma once

#include <windows.h>

#include "render/clock_frames_win.h"
#include "render/output_path.h"
#include "clock/clock_window_state.h"

namespace tw {

// Start step 15: the layered path with its first frame, or the region path,
// as `path` (from ChooseClockOutput) says; the taskbar and plain faces need
// nothing here.
void ShapeClock(ClockWindowState& clock, HWND window, ClockFrame& frame, OutputPath path);

// A new frame: at once when layered, else through WM_PAINT. Nothing while a
// full-screen application is in front or the clock is being dragged.
void RedrawClock(const ClockWindowState& clock, HWND window, ClockFrame& frame);

// WM_PAINT: over the taskbar skin when docked, else over the desktop backdrop.
void PaintClock(const ClockWindowState& clock, HWND window, HDC dc, ClockFrame& frame);

} // namespace tw
