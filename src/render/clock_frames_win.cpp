/*
 * Produces one frame of the clock for a layered window, a painted window or a docked one. Each
 * route first offers the frame to the face cache and composes a full face only when the cache
 * declines. The full routes prepare a background, call ComposeClockFace on an off-screen context
 * and then deliver the result in one step, so no half-drawn face is seen. GDI objects are made and
 * freed through the ledger in pairs, and a bitmap is selected out before its context is deleted.
 * The region functions at the end cut a window to its picture's outline.
 */
#include "render/clock_frames_win.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "st_api.h"
#include "render/dc_canvas_win.h"
#include "render/face_cache_win.h"
#include "render/face_compositor.h"
#include "render/face_tick.h"
#include "render/gdi_counted_win.h"
#include "render/gdi_text_win.h"
#include "render/output_path.h"

namespace tw {

namespace {

HostRect ClientOf(HWND window) {
    RECT r = {};
    GetClientRect(window, &r);
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace

// Row by row where both have their own bits (alpha pictures), else through
// two contexts.
void RestoreCanvas(GdiLedger& ledger, HDC canvasDc, const HostPicture& canvas,
                   const HostPicture& spare, int width, int height) {
    if (canvas.bits != nullptr && spare.bits != nullptr && canvas.width == spare.width &&
        canvas.height == spare.height) {
        // GDI may still hold batched drawing for these bits, so it is flushed before they are
        // written directly. This route copies the whole picture at 4 bytes a pixel and ignores
        // width and height; the BitBlt route copies only that area.
        GdiFlush();
        std::memcpy(canvas.bits, spare.bits,
                    static_cast<std::size_t>(canvas.width) *
                        static_cast<std::size_t>(canvas.height) * 4);
        return;
    }
    HDC from = CountedMemoryDC(ledger, canvasDc);
    if (from == nullptr)
        return;
    HGDIOBJ old = SelectObject(from, static_cast<HBITMAP>(spare.bitmap));
    BitBlt(canvasDc, 0, 0, width, height, from, 0, 0, SRCCOPY);
    // The spare bitmap must leave the context before the context is deleted, so it can be selected
    // again for the next frame.
    SelectObject(from, old);
    CountedDeleteDC(ledger, from);
}

namespace {

// DrawSkin's backdrop mode from the host's two flags.
int BackdropMode(const HostInfo& host) {
    // The result runs from 4 to 7, and flag A counts when it is zero: A = 0 with B = 0 gives 6, A
    // = 1 with B = 1 gives 5.
    return 4 + (host.backdropFlagB != 0 ? 1 : 0) + (host.backdropFlagA == 0 ? 2 : 0);
}

} // namespace

void PaintBackdrop(const HostInfo& host, HDC dc, HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    RECT onScreen = {};
    GetWindowRect(window, &onScreen);
    RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // The client rectangle says where to draw, the window's screen rectangle which part of the
    // backdrop lies behind it.
    DrawSkin(dc, dc, &client, &onScreen, &screen, host.backdropPicture, host.backdropParam,
             BackdropMode(host));
}

LocalTime CurrentLocalTime() {
    SYSTEMTIME s;
    // One call fills all the fields, so they belong to the same moment even when the hour or the
    // day is just changing.
    GetLocalTime(&s);
    LocalTime t;
    t.year = s.wYear;
    t.month = s.wMonth;
    t.day = s.wDay;
    t.dayOfWeek = s.wDayOfWeek;
    t.hour = s.wHour;
    t.minute = s.wMinute;
    t.second = s.wSecond;
    return t;
}

void ComposeClockFace(ClockFrame& f, HDC dc, const HostRect& client, bool mainIsCanvas) {
    // Must precede ComposeFace, which draws from the glyph string in the face state.
    EnsureGlyphString(f.face, f.config, f.geometry, f.now, f.anyAlarmRinging);
    DcCanvas canvas(dc, f.ledger, f.host.stretchContext, &f.skins.kerningCopy, &f.stretch);
    canvas.LendBrush(f.win.backgroundBrush, f.config.backgroundColor);
    canvas.LendBrush(f.win.borderBrush, f.config.borderColor);
    canvas.LendPen(f.win.borderPen, f.config.borderColor);
    GdiTextRasterizer text(f.ledger);
    FaceScene scene{f.config, f.skins, f.geometry, client, mainIsCanvas, f.alarmArmed};
    ComposeFace(canvas, text, scene, f.face);
}

bool UpdateLayered(GdiLedger& ledger, UpdateLayeredWindowFunction update, HWND window, int x, int y,
                   int width, int height, HostPicture& canvas, const HostPicture& spare,
                   int transparency, const std::function<void(HDC)>& draw) {
    if (update == nullptr || canvas.bitmap == nullptr)
        return false;
    // Anything beyond the canvas picture would be cut off anyway.
    width = std::min(width, canvas.width);
    // A clock set to 300 wide on a picture 256 wide is sent as 256. A zero or negative size ends
    // here with false, before any context is made.
    height = std::min(height, canvas.height);
    if (width <= 0 || height <= 0)
        return false;

    HDC screen = CountedScreenDC(ledger);
    HDC canvasDc = CountedMemoryDC(ledger, screen);
    if (canvasDc == nullptr) {
        // The screen context is already held at this point and has to be released on this way out
        // too.
        CountedReleaseScreenDC(ledger, screen);
        return false;
    }
    HGDIOBJ old = SelectObject(canvasDc, static_cast<HBITMAP>(canvas.bitmap));
    // 1-2.
    RestoreCanvas(ledger, canvasDc, canvas, spare, width, height);
    // The canvas still holds the previous frame until RestoreCanvas has run; drawing without it
    // would pile new hands or digits on the old ones.
    draw(canvasDc);
    GdiFlush();
    // 3. No WM_PAINT follows this frame.
    PAINTSTRUCT paint;
    // The empty paint pair marks the window as valid, so Windows does not keep asking for a
    // WM_PAINT.
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    // 4.
    POINT position = {x, y};
    SIZE size = {width, height};
    POINT source = {0, 0};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, LayeredFrameAlpha(transparency), AC_SRC_ALPHA};
    // This call also moves and sizes the window, so x and y are screen coordinates. The result is
    // kept until the objects are released.
    BOOL sent = update(window, screen, &position, &size, canvasDc, &source, 0, &blend, ULW_ALPHA);
    SelectObject(canvasDc, old);
    CountedDeleteDC(ledger, canvasDc);
    CountedReleaseScreenDC(ledger, screen);
    return sent != FALSE;
}

bool UpdateLayeredClock(ClockFrame& f, HWND window) {
    // The cache sends the frame itself when it can; true means there is nothing left to do.
    if (CachedLayeredFrame(f, window))
        return true;
    const ClockConfig& c = f.config;
    return UpdateLayered(f.ledger, f.win.updateLayered, window, c.xPos, c.yPos, c.clockWidth,
                         c.clockHeight, f.skins.main, f.skins.mainCopy, c.clockTransparency,
                         [&f](HDC dc) {
                             // The size comes from the config, not from the window, whose size is
                             // set only by the update that follows. Capturing the frame by
                             // reference works because UpdateLayered calls this before it returns.
                             HostRect client{0, 0, f.config.clockWidth, f.config.clockHeight};
                             ComposeClockFace(f, dc, client, true);
                         });
}

void PaintClockFrame(ClockFrame& f, HWND window, HDC dc, bool layered) {
    if (PaintCachedFrame(f, window, dc, layered))
        return;
    const ClockConfig& c = f.config;
    MemorySurface memory;
    // If no surface can be made, nothing is painted and the window keeps what it shows.
    if (!MakeSurface(f.ledger, memory, dc, c.clockWidth, c.clockHeight))
        return;
    // A layered window normally goes without the backdrop; background type 2 with the text time
    // shown is the one exception.
    if (!layered || (c.backgroundType == 2 && c.showTextTime))
        PaintBackdrop(f.host, memory.dc, window);
    ComposeClockFace(f, memory.dc, ClientOf(window), false);
    BitBlt(dc, 0, 0, c.clockWidth, c.clockHeight, memory.dc, 0, 0, SRCCOPY);
    FreeSurface(f.ledger, memory);
}

void DrawTaskbarFace(ClockFrame& f, HDC memory, HDC glassSource, const RECT& r) {
    HostPicture& skin = f.skins.taskbar;
    HostPicture& work = f.skins.taskbarCopy;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const TaskbarSkinPlan plan = PlanTaskbarSkin(skin, width, height);
    switch (plan.underlay) {
        case TaskbarUnderlay::SystemFace:
            FillRect(memory, &r, GetSysColorBrush(COLOR_BTNFACE));
            break;
        case TaskbarUnderlay::ThreePart:
            DrawSkin(memory, memory, &r, &r, &r, reinterpret_cast<HostValue>(&skin), 0, plan.mode);
            break;
        case TaskbarUnderlay::WorkCopy:
            // The work copy is restretched only when the plan asks for it; otherwise it is drawn
            // as it stands. The skin itself is only read.
            if (plan.stretch)
                StretchSkin(f.host.stretchContext, &work, &skin, width, height);
            DrawSkin(memory, memory, &r, &r, &r, reinterpret_cast<HostValue>(&work), 0, plan.mode);
            break;
    }
    ComposeClockFace(f, memory, {r.left, r.top, r.right, r.bottom}, false);
    // The glass goes on after the face so that it lies over it.
    if (plan.glassPass)
        DrawSkin(memory, glassSource, &r, &r, &r, reinterpret_cast<HostValue>(&skin), 1, 1);
}

void PaintClockTaskbarFrame(ClockFrame& f, HWND window, HDC dc) {
    if (PaintCachedTaskbar(f, window, dc))
        return;
    const ClockConfig& c = f.config;
    RECT r = {};
    GetClientRect(window, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // The surface takes the larger of the configured and the real size: a clock width of 120 in a
    // client area of 150 gives 150. Only the client area is copied out.
    MemorySurface memory;
    if (!MakeSurface(f.ledger, memory, dc, std::max(c.clockWidth, width),
                     std::max(c.taskbarThickness, height)))
        return;
    DrawTaskbarFace(f, memory.dc, dc, r);
    BitBlt(dc, 0, 0, width, height, memory.dc, 0, 0, SRCCOPY);
    FreeSurface(f.ledger, memory);
}

void ReleaseStretchCache(StretchCache& cache) {
    // An empty record is not handed to FreePicture. The reset afterwards makes a second call
    // harmless and forces the next stretch to start anew.
    if (cache.spare.hostData != 0 || cache.spare.bitmap != nullptr)
        FreePicture(&cache.spare);
    cache = StretchCache{};
}

HRGN MakePictureRegion(GdiLedger& ledger, const HostPicture& p, bool hasAlpha) {
    // Without alpha the mask bitmap decides, and a picture with no mask gives null.
    if (!hasAlpha)
        return p.mask != nullptr
                   ? BitmapToRegion(static_cast<HBITMAP>(p.mask), RGB(255, 255, 255), 0, 0)
                   : nullptr;
    std::vector<Pixel> mask = AlphaRegionMask(static_cast<const Pixel*>(p.bits), p.width, p.height);
    if (mask.empty())
        return nullptr;
    void* bits = nullptr;
    HBITMAP bitmap = CountedDib(ledger, p.width, p.height, &bits);
    if (bitmap == nullptr)
        return nullptr;
    // The mask is copied into a bitmap of the same width and height because BitmapToRegion takes a
    // bitmap, not pixels. That bitmap is needed only until the region exists.
    std::memcpy(bits, mask.data(), mask.size() * sizeof(Pixel));
    HRGN region = BitmapToRegion(bitmap, RGB(255, 0, 255), 0, 0);
    CountedDeleteBitmap(ledger, bitmap);
    return region;
}

bool SetPictureRegion(GdiLedger& ledger, HWND window, const HostPicture& p, bool hasAlpha) {
    HRGN region = MakePictureRegion(ledger, p, hasAlpha);
    if (region == nullptr)
        return false;
    CountRegionMade(ledger, region);
    // On success Windows owns the region, and it must not be deleted or used here again. On
    // failure it is still ours and is deleted; the ledger drops it either way.
    if (SetWindowRgn(window, region, TRUE) == 0) {
        DeleteObject(region);
        CountRegionGivenAway(ledger, region);
        return false;
    }
    CountRegionGivenAway(ledger, region); // the window owns it now
    return true;
}

} // namespace tw
