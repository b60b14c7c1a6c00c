// Frames of the clock that redo only what changed: the face is recorded as a
// display list, the plan says which rectangles differ from the last frame,
// and only those are composed again over the base picture (the untouched
// canvas or the backdrop, with the layers that stayed) and sent: a layered
// window gets the changed rectangle with its update, a painted window is
// invalidated there. Nothing is created per frame: the pictures are made at
// the first frame and kept until the stop.
#pragma once

#include <windows.h>

#include "render/clock_frames_win.h"

namespace tw {

// The layered frame over the kept canvas; false when the canvas is not one
// this path can keep (then the caller draws the frame whole).
bool CachedLayeredFrame(ClockFrame& frame, HWND window);

// A painted window's face composed into the kept frame picture, over the
// backdrop behind the window (taken again only when the window moved);
// `changed` receives the union of what changed (empty: nothing).
bool ComposeCachedFrame(ClockFrame& frame, HWND window, bool layered, RECT& changed);

// WM_PAINT from the kept frame picture (composed first when it is not
// current, e.g. the window moved); false for a layered window, whose rare
// paints are drawn whole.
bool PaintCachedFrame(ClockFrame& frame, HWND window, HDC dc, bool layered);

// The same for the face docked in the taskbar, over the taskbar skin made
// for the client's size, with the three-part skin's glass over what changed.
bool ComposeCachedTaskbar(ClockFrame& frame, HWND window, RECT& changed);
bool PaintCachedTaskbar(ClockFrame& frame, HWND window, HDC dc);

// The stop: the kept pictures go.
void FreeFaceCache(GdiLedger& ledger, FaceCacheWin& cache);

} // namespace tw
