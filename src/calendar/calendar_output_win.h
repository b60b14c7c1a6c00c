// Bringing the calendar to the screen: layered (the kKeyCalendarBackground
// canvas sent with per-pixel alpha) or shaped by a region and painted over
// the desktop backdrop, fixed when the window is made.
#pragma once

#include <windows.h>

#include "calendar/calendar_state.h"
#include "calendar/calendar_window_state.h"
#include "config/clock_config.h"
#include "config/skin_set.h"
#include "render/gdi_ledger.h"
#include "render/output_path.h"
#include "render/render_win.h"
#include "TorvaneSDK.h"

namespace tw {

// Everything a frame of the calendar reads.
struct CalendarFrame {
    const ClockConfig& config;
    SkinSet& skins; // the canvas is drawn into
    const CalendarState& calendar;
    GdiLedger& ledger;
    const HostInfo& host;
    const RenderWin& win; // the layered update
};

// The layered frame at (kKeyCalendarXPos, kKeyCalendarYPos).
bool UpdateLayeredCalendar(CalendarFrame& frame, HWND window);

// Start: the layered path with its first frame, or the region path (from
// the picture's alpha when it has one, else from its mask).
void ShapeCalendar(CalendarWindowState& calendar, HWND window, CalendarFrame& frame,
                   OutputPath path);

// A new frame: at once when layered, else through WM_PAINT. Nothing while a
// full-screen application is in front, while the calendar is dragged or
// when there is no calendar window.
void RedrawCalendar(const CalendarWindowState& calendar, HWND window, bool fullscreenActive,
                    CalendarFrame& frame);

// WM_PAINT: the backdrop behind a calendar that is not layered, the
// calendar, one copy to the window.
void PaintCalendar(const CalendarWindowState& calendar, HWND window, HDC dc, CalendarFrame& frame);

} // namespace tw
