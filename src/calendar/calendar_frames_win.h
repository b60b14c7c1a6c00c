// Frames of the calendar that redo only what changed, as the face's do: the
// calendar is recorded as a display list, the plan says which rectangles
// differ from the last frame, and only those are drawn again over the kept
// base picture (the untouched "Calendar Background", or the backdrop
// behind a painted window) and sent. Texts come from the kept rasteriser
// and a memo of their coverage. Nothing is created per frame: the pictures
// are made at the first frame and kept until the stop.
#pragma once

#include <windows.h>

#include "calendar/calendar_output_win.h"

namespace tw {

// The layered frame over the kept canvas; false when the canvas is not one
// this path can keep (then the caller draws the frame whole).
bool CachedLayeredCalendar(CalendarFrame& frame, HWND window);

// A painted calendar composed into the kept frame picture, over the
// backdrop behind the window (taken again only when the window moved);
// `changed` receives the union of what changed (empty: nothing).
bool ComposeCachedCalendar(CalendarFrame& frame, HWND window, RECT& changed);

// WM_PAINT of a painted calendar from the kept frame picture, composed first
// when it is not current.
bool PaintCachedCalendar(CalendarFrame& frame, HWND window, HDC dc);

// The stop: the kept pictures and the memo go.
void FreeCalendarCache(GdiLedger& ledger, CalendarCacheWin& cache);

} // namespace tw
