/*
 * Sets up the clock window for its output path and later routes its redraws and paints. ShapeClock
 * records in `layered` which way was taken, and the caller passes that flag back to RedrawClock
 * and PaintClock. A layered clock is sent at once, while the others are invalidated and painted on
 * WM_PAINT.
 */
#include "render/clock_output_win.h"

#include "base/clock_modes.h"
#include "render/clock_output.h"
#include "render/face_cache_win.h"

namespace tw {

void ShapeClock(bool& layered, HostRect& rect, HWND window, ClockFrame& frame, OutputPath path) {
    switch (path) {
        case OutputPath::Layered:
            layered = true;
            UpdateLayeredClock(frame, window);
            return;
        case OutputPath::Region: {
            // Magenta is outside for an alpha skin, white for a masked one.
            const bool alpha = FaceHasOwnAlpha(frame.skins);
            SetPictureRegion(frame.ledger, window, frame.skins.main, alpha);
            RECT client = {};
            GetClientRect(window, &client);
            rect = {client.left, client.top, client.right, client.bottom};
            layered = false;
            return;
        }
        case OutputPath::Taskbar:
        // Both leave `layered` and `rect` as the caller set them.
        case OutputPath::Plain: return;
    }
}

void RedrawClock(bool layered, bool held, HWND window, ClockFrame& frame) {
    if (held || window == nullptr)
        return;
    if (!layered) {
        // The face is composed now and only what changed is painted again.
        RECT changed;
        const bool composed = frame.config.clockZOrder == kPlaceInTaskbar
                                  ? ComposeCachedTaskbar(frame, window, changed)
                                  : ComposeCachedFrame(frame, window, false, changed);
        if (composed) {
            // An empty rectangle means the new face looks the same, so no paint is requested. The
            // background is not erased, which avoids flicker.
            if (!IsRectEmpty(&changed))
                InvalidateRect(window, &changed, FALSE);
            return;
        }
        // Without a cached face the whole window is repainted, background included.
        InvalidateRect(window, nullptr, TRUE);
        return;
    }
    UpdateLayeredClock(frame, window);
}

void PaintClock(bool layered, HWND window, HDC dc, ClockFrame& frame) {
    // The docked mode is tested first and ignores `layered`.
    if (frame.config.clockZOrder == kPlaceInTaskbar)
        PaintClockTaskbarFrame(frame, window, dc);
    else
        PaintClockFrame(frame, window, dc, layered);
}

} // namespace tw
