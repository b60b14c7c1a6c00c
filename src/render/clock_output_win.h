// Bringing the clock face to the screen: the output path chosen at start,
// a new frame on each tick, the paint of a window that is not layered.
#pragma once

#include <windows.h>

#include "render/clock_frames_win.h"
#include "render/output_path.h"
#include "TorvaneSDK.h"

namespace tw {

// Start step 15: the layered path with its first frame, or the region path,
// as `path` (from ChooseClockOutput) says; the taskbar and plain faces need
// nothing here. Sets whether the window is layered and, on the region path,
// its client rectangle.
void ShapeClock(bool& layered, HostRect& rect, HWND window, ClockFrame& frame, OutputPath path);

// A new frame: at once when layered, else through WM_PAINT. Nothing while a
// full-screen application is in front or the clock is being dragged (`held`).
void RedrawClock(bool layered, bool held, HWND window, ClockFrame& frame);

// WM_PAINT: over the taskbar skin when docked, else over the desktop backdrop.
void PaintClock(bool layered, HWND window, HDC dc, ClockFrame& frame);

} // namespace tw
