// Bringing the clock face to the screen.
#pragma once

#include <windows.h>

#include "frame/plugin_state.h"

namespace tw {

// Start step 15: the layered or the region path for a theme face. The plain
// face stays a rectangle.
void ShapeClock(PluginState& state);

// A new frame: nothing while a full-screen application is in front.
void RedrawClock(PluginState& state);

// WM_PAINT in the desktop and popup modes, and in the taskbar.
void PaintClock(PluginState& state, HWND window, HDC dc);
void PaintClockTaskbar(PluginState& state, HWND window, HDC dc);

// The plain face: background, a 1-pixel border and the time as text.
void PaintPlainFace(const PluginState& state, HWND window, HDC dc);

} // namespace tw
