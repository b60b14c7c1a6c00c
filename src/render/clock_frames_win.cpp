#include "render/clock_frames_win.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "st_api.h"
#include "render/dc_canvas_win.h"
#include "render/face_compositor.h"
#include "render/face_tick.h"
#include "render/gdi_counted_win.h"
#include "render/gdi_text_win.h"
#include "render/output_path.h"

namespace tw {

namespace {

using UpdateLayeredWindowFunction = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF,
                                                  BLENDFUNCTION*, DWORD);

HostRect ClientOf(HWND window) {
    RECT r = {};
    GetClientRect(window, &r);
    return {r.left, r.top, r.right, r.bottom};
}

// The spare copy's pixels over the canvas, row by row where both have
// their own bits (alpha pictures), else through two contexts.
void CopySpareOverCanvas(GdiLedger& ledger, HDC canvasDc, const HostPicture& canvas,
                         const HostPicture& spare, int width, int height) {
    if (canvas.bits != nullptr && spare.bits != nullptr && canvas.width == spare.width &&
        canvas.height == spare.height) {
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
    SelectObject(from, old);
    CountedDeleteDC(ledger, from);
}

// DrawSkin's backdrop mode from the host's two flags.
int BackdropMode(const HostInfo& host) {
    return 4 + (host.backdropFlagB != 0 ? 1 : 0) + (host.backdropFlagA == 0 ? 2 : 0);
}

void PaintBackdrop(const HostInfo& host, HDC dc, HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    RECT onScreen = {};
    GetWindowRect(window, &onScreen);
    RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    DrawSkin(dc, dc, &client, &onScreen, &screen, host.backdropPicture, host.backdropParam,
             BackdropMode(host));
}

} // namespace

LocalTime CurrentLocalTime() {
    SYSTEMTIME s;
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
    EnsureGlyphString(f.face, f.config, f.geometry, CurrentLocalTime(), f.anyAlarmRinging);
    DcCanvas canvas(dc, f.ledger, f.host.stretchContext, &f.skins.kerningCopy, f.stretch);
    canvas.LendBrush(f.backgroundBrush, f.config.backgroundColor);
    canvas.LendBrush(f.borderBrush, f.config.borderColor);
    canvas.LendPen(f.borderPen, f.config.borderColor);
    GdiTextRasterizer text(f.ledger);
    FaceScene scene{f.config, f.skins, f.geometry, client, mainIsCanvas, f.alarmArmed};
    ComposeFace(canvas, text, scene, f.face);
}

bool UpdateLayered(GdiLedger& ledger, void* updateLayeredWindow, HWND window, int x, int y,
                   int width, int height, HostPicture& canvas, const HostPicture& spare,
                   int transparency, const std::function<void(HDC)>& draw) {
    auto update = reinterpret_cast<UpdateLayeredWindowFunction>(updateLayeredWindow);
    if (update == nullptr || canvas.bitmap == nullptr)
        return false;
    // Anything beyond the canvas picture would be cut off anyway.
    width = std::min(width, canvas.width);
    height = std::min(height, canvas.height);
    if (width <= 0 || height <= 0)
        return false;

    HDC screen = CountedScreenDC(ledger);
    HDC canvasDc = CountedMemoryDC(ledger, screen);
    if (canvasDc == nullptr) {
        CountedReleaseScreenDC(ledger, screen);
        return false;
    }
    HGDIOBJ old = SelectObject(canvasDc, static_cast<HBITMAP>(canvas.bitmap));
    // 1-2.
    CopySpareOverCanvas(ledger, canvasDc, canvas, spare, width, height);
    draw(canvasDc);
    GdiFlush();
    // 3. No WM_PAINT follows this frame.
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    // 4.
    POINT position = {x, y};
    SIZE size = {width, height};
    POINT source = {0, 0};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, LayeredFrameAlpha(transparency), AC_SRC_ALPHA};
    BOOL sent = update(window, screen, &position, &size, canvasDc, &source, 0, &blend, ULW_ALPHA);
    SelectObject(canvasDc, old);
    CountedDeleteDC(ledger, canvasDc);
    CountedReleaseScreenDC(ledger, screen);
    return sent != FALSE;
}

bool UpdateLayeredClock(ClockFrame& f, HWND window) {
    const ClockConfig& c = f.config;
    return UpdateLayered(f.ledger, f.updateLayeredWindow, window, c.xPos, c.yPos, c.clockWidth,
                         c.clockHeight, f.skins.main, f.skins.mainCopy, c.clockTransparency,
                         [&f](HDC dc) {
                             HostRect client{0, 0, f.config.clockWidth, f.config.clockHeight};
                             ComposeClockFace(f, dc, client, true);
                         });
}

void PaintClockFrame(ClockFrame& f, HWND window, HDC dc, bool layered) {
    const ClockConfig& c = f.config;
    MemorySurface memory;
    if (!MakeSurface(f.ledger, memory, dc, c.clockWidth, c.clockHeight))
        return;
    if (!layered || (c.backgroundType == 2 && c.showTextTime))
        PaintBackdrop(f.host, memory.dc, window);
    ComposeClockFace(f, memory.dc, ClientOf(window), false);
    BitBlt(dc, 0, 0, c.clockWidth, c.clockHeight, memory.dc, 0, 0, SRCCOPY);
    FreeSurface(f.ledger, memory);
}

void PaintClockTaskbarFrame(ClockFrame& f, HWND window, HDC dc) {
    const ClockConfig& c = f.config;
    RECT r = {};
    GetClientRect(window, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    MemorySurface memory;
    if (!MakeSurface(f.ledger, memory, dc, std::max(c.clockWidth, width),
                     std::max(c.taskbarThickness, height)))
        return;
    HostPicture& skin = f.skins.taskbar;
    HostPicture& work = f.skins.taskbarCopy;
    const bool threePart = skin.kind == kPictureThreePart;
    if (!IsLoaded(skin)) {
        // No taskbar skin at all: the system's face colour rather than black.
        FillRect(memory.dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    } else if (threePart) {
        DrawSkin(memory.dc, memory.dc, &r, &r, &r, reinterpret_cast<HostValue>(&skin), 0, 1);
    } else {
        int mode = 2;
        if (width > skin.width || height > skin.height) {
            mode = 1;
        } else if (width < skin.width || height < skin.height) {
            mode = 8;
            StretchSkin(f.host.stretchContext, &work, &skin, width, height);
        }
        DrawSkin(memory.dc, memory.dc, &r, &r, &r, reinterpret_cast<HostValue>(&work), 0, mode);
    }
    ComposeClockFace(f, memory.dc, ClientOf(window), false);
    if (threePart)
        DrawSkin(memory.dc, dc, &r, &r, &r, reinterpret_cast<HostValue>(&skin), 1, 1);
    BitBlt(dc, 0, 0, width, height, memory.dc, 0, 0, SRCCOPY);
    FreeSurface(f.ledger, memory);
}

void ReleaseStretchCache(StretchCache& cache) {
    if (cache.spare.hostData != 0 || cache.spare.bitmap != nullptr)
        FreePicture(&cache.spare);
    cache = StretchCache{};
}

bool SetPictureRegion(GdiLedger& ledger, HWND window, const HostPicture& p, bool hasAlpha) {
    HRGN region = nullptr;
    if (hasAlpha) {
        std::vector<Pixel> mask =
            AlphaRegionMask(static_cast<const Pixel*>(p.bits), p.width, p.height);
        if (mask.empty())
            return false;
        void* bits = nullptr;
        HBITMAP bitmap = CountedDib(ledger, p.width, p.height, &bits);
        if (bitmap == nullptr)
            return false;
        std::memcpy(bits, mask.data(), mask.size() * sizeof(Pixel));
        region = BitmapToRegion(bitmap, RGB(255, 0, 255), 0, 0);
        CountedDeleteBitmap(ledger, bitmap);
    } else if (p.mask != nullptr) {
        region = BitmapToRegion(static_cast<HBITMAP>(p.mask), RGB(255, 255, 255), 0, 0);
    }
    if (region == nullptr)
        return false;
    CountRegionMade(ledger, region);
    if (SetWindowRgn(window, region, TRUE) == 0) {
        DeleteObject(region);
        CountRegionGivenAway(ledger, region);
        return false;
    }
    CountRegionGivenAway(ledger, region); // the window owns it now
    return true;
}

} // namespace tw
