/*
 * Sends the calendar to the screen by one of two routes, picked by the path given to ShapeCalendar
 * and remembered in calendar.layered. A layered calendar is composed and handed over at once,
 * while a region-shaped one is invalidated and drawn through WM_PAINT. Both routes try the cached
 * frame first and fall back to a full draw through DrawCalendarOn when that fails. ShapeCalendar
 * has to run before RedrawCalendar and PaintCalendar can take the right branch.
 */
#include "calendar/calendar_output_win.h"

#include <algorithm>

#include "calendar/calendar_drawing.h"
#include "calendar/calendar_frames_win.h"
#include "render/clock_frames_win.h"
#include "render/dc_canvas_win.h"
#include "render/gdi_counted_win.h"
#include "render/gdi_text_win.h"

namespace tw {

namespace {

void DrawCalendarOn(CalendarFrame& f, HDC dc, bool backgroundIsCanvas) {
    DcCanvas canvas(dc, f.ledger, f.host.stretchContext, nullptr);
    GdiTextRasterizer text(f.ledger);
    CalendarScene scene{f.config, f.skins, f.calendar.grid, f.calendar.names.weekdays,
                        backgroundIsCanvas};
    DrawCalendar(canvas, text, scene);
}

} // namespace

bool UpdateLayeredCalendar(CalendarFrame& f, HWND window) {
    if (CachedLayeredCalendar(f, window))
        return true;
    const ClockConfig& c = f.config;
    const HostPicture& background = f.skins.calendarBackground;
    return UpdateLayered(f.ledger, f.win.updateLayered, window, c.calendarXPos, c.calendarYPos,
                         background.width, background.height, f.skins.calendarBackground,
                         f.skins.calendarCopy, c.calendarTransparency,
                         [&f](HDC dc) { DrawCalendarOn(f, dc, true); });
}

void ShapeCalendar(CalendarWindowState& calendar, HWND window, CalendarFrame& f, OutputPath path) {
    if (path == OutputPath::Layered) {
        calendar.layered = true;
        UpdateLayeredCalendar(f, window);
        return;
    }
    const HostPicture& background = f.skins.calendarBackground;
    SetPictureRegion(f.ledger, window, background, background.kind == kPictureAlpha);
    RECT client = {};
    GetClientRect(window, &client);
    calendar.rect = {client.left, client.top, client.right, client.bottom};
    calendar.layered = false;
}

void RedrawCalendar(const CalendarWindowState& calendar, HWND window, bool fullscreenActive,
                    CalendarFrame& frame) {
    if (fullscreenActive || calendar.dragging || window == nullptr)
        return;
    if (!calendar.layered) {
        // Composed now; only what changed is painted again.
        RECT changed;
        if (ComposeCachedCalendar(frame, window, changed)) {
            // An empty rectangle means the new frame changed nothing, so no WM_PAINT is asked for.
            if (!IsRectEmpty(&changed))
                InvalidateRect(window, &changed, FALSE);
            return;
        }
        // The cache could not compose, so the whole window is invalidated and left to
        // PaintCalendar.
        InvalidateRect(window, nullptr, TRUE);
        return;
    }
    UpdateLayeredCalendar(frame, window);
}

void PaintCalendar(const CalendarWindowState& calendar, HWND window, HDC dc, CalendarFrame& f) {
    // A layered calendar's rare paints are drawn whole.
    if (!calendar.layered && PaintCachedCalendar(f, window, dc))
        return;
    const HostPicture& background = f.skins.calendarBackground;
    MemorySurface memory;
    // At least 1 x 1 pixels are asked for even when the picture has no size; BitBlt below still
    // uses the real size, so a 0 x 0 picture copies nothing.
    if (!MakeSurface(f.ledger, memory, dc, std::max(background.width, 1),
                     std::max(background.height, 1)))
        return;
    // The backdrop goes in first because the calendar is drawn over it.
    if (!calendar.layered)
        PaintBackdrop(f.host, memory.dc, window);
    DrawCalendarOn(f, memory.dc, false);
    BitBlt(dc, 0, 0, background.width, background.height, memory.dc, 0, 0, SRCCOPY);
    FreeSurface(f.ledger, memory);
}

} // namespace tw
