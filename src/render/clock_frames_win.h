// One frame of the clock on each output path: layered (the canvas picture
// sent with per-pixel alpha), painted over the desktop backdrop (region and
// plain windows), and docked over the taskbar skin.
#pragma once

#include <windows.h>

#include <functional>

#include "config/clock_config.h"
#include "config/skin_set.h"
#include "TorvaneSDK.h"
#include "config/face_geometry_record.h"
#include "render/frame_plan.h"
#include "render/gdi_ledger.h"
#include "render/glyph_string.h"
#include "base/local_time.h"
#include "render/render_win.h"
#include "render/stretch_cache.h"
#include "render/taskbar_skin_plan.h"

namespace tw {

// Everything a frame of the clock reads, and the state it advances.
struct ClockFrame {
    const ClockConfig& config;
    SkinSet& skins; // the canvas and the stretch work copies are drawn into
    const FaceGeometry& geometry;
    FaceState& face;
    GdiLedger& ledger;
    StretchCache& stretch; // the second stretch work record
    const HostInfo& host;
    const RenderWin& win;         // the face's brushes and pen, the layered update
    LocalTime now{};              // read once by the handler that draws
    bool alarmArmed = false;      // the alarm icon may show
    bool anyAlarmRinging = false; // for a glyph string built before the first tick
    FaceCache* cache = nullptr;   // with both: only what changed is drawn again
    FaceCacheWin* cacheWin = nullptr;
};

// GetLocalTime as the core takes it.
LocalTime CurrentLocalTime();

// ComposeFace into dc; the glyph string is built first when there is none yet.
void ComposeClockFace(ClockFrame& frame, HDC dc, const HostRect& client, bool mainIsCanvas);

// The spare copy's pixels over the canvas picture, selected into canvasDc:
// a layered frame starts from the untouched picture.
void RestoreCanvas(GdiLedger& ledger, HDC canvasDc, const HostPicture& canvas,
                   const HostPicture& spare, int width, int height);

// One frame of a layered window: the spare copy over the canvas, `draw` on
// the canvas, the window validated, then UpdateLayeredWindow at (x, y) with
// the constant alpha of `transparency`. The size is cut to the canvas.
bool UpdateLayered(GdiLedger& ledger, UpdateLayeredWindowFunction update, HWND window, int x, int y,
                   int width, int height, HostPicture& canvas, const HostPicture& spare,
                   int transparency, const std::function<void(HDC)>& draw);

// The clock's layered frame at (kKeyXPos, kKeyYPos).
bool UpdateLayeredClock(ClockFrame& frame, HWND window);

// The part of the desktop backdrop that lies behind `window`, into dc.
void PaintBackdrop(const HostInfo& host, HDC dc, HWND window);

// WM_PAINT outside the taskbar: the backdrop behind the window (unless the
// window is layered), the face, one copy to the window.
void PaintClockFrame(ClockFrame& frame, HWND window, HDC dc, bool layered);

// A docked face into a memory context of its size: the taskbar skin as the
// plan says, the face, the three-part skin's glass (its part 1 drawn with
// `glassSource`, the window's context when painting).
void DrawTaskbarFace(ClockFrame& frame, HDC memory, HDC glassSource, const RECT& client);

// WM_PAINT in the taskbar: DrawTaskbarFace, one copy to the window.
void PaintClockTaskbarFrame(ClockFrame& frame, HWND window, HDC dc);

// The stop: the stretch work record of our own goes back to the host.
void ReleaseStretchCache(StretchCache& cache);

// The shape of a picture: from its alpha (alpha 3 and up is inside) or from
// its mask (white is outside); null when it has neither. The caller owns it.
HRGN MakePictureRegion(GdiLedger& ledger, const HostPicture& picture, bool hasAlpha);

// The region path: the window takes the picture's shape.
bool SetPictureRegion(GdiLedger& ledger, HWND window, const HostPicture& picture, bool hasAlpha);

} // namespace tw
