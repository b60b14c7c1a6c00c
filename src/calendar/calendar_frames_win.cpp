#include "calendar/calendar_frames_win.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "calendar/calendar_drawing.h"
#include "render/clock_frames_win.h"
#include "render/dc_canvas_win.h"
#include "render/display_list.h"
#include "render/output_path.h"
#include "render/pixel_blend.h"

namespace tw {

namespace {

bool Kept(const CalendarFrame& f) {
    return f.cache != nullptr && f.cacheWin != nullptr && f.text != nullptr;
}

PixelBuffer PixelsOf(const MemorySurface& s) {
    return {static_cast<Pixel*>(s.bits), s.width, s.height};
}

// A kept picture of this size: made once, made again only for another size.
bool EnsureSurface(GdiLedger& ledger, MemorySurface& surface, int width, int height) {
    if (surface.dc != nullptr && surface.width == width && surface.height == height)
        return true;
    FreeSurface(ledger, surface);
    return MakeSurface(ledger, surface, nullptr, width, height);
}

// The base holds no operation, only the untouched canvas or the backdrop,
// so it is made once per place: grown with the common beginning of the
// lists, as the face's is, it would be made again at most date changes
// (the marked day moves on through the grid), backdrop and all.
// A month change, which changes most of the calendar, is redrawn in one
// rectangle around what changed rather than whole: the edges stay.
FramePlan PlanCalendarFrame(const FaceCache& cache, const std::vector<DrawOp>& ops,
                            const HostRect& area) {
    FramePlan plan = PlanFrame(cache, ops, area);
    plan.rebuildBase = !cache.valid;
    plan.baseLength = 0;
    if (cache.valid && plan.whole && !IsEmpty(plan.changed)) {
        plan.rects = {plan.changed};
        plan.bounds = plan.changed;
    }
    return plan;
}

// This frame's operations, recorded instead of drawn.
std::vector<DrawOp> RecordCalendar(CalendarFrame& f, bool backgroundIsCanvas) {
    DisplayList list;
    GdiTextRasterizer text(f.ledger, *f.text);
    CalendarScene scene{f.config, f.skins, f.calendar.grid, f.calendar.names.weekdays,
                        backgroundIsCanvas};
    DrawCalendar(list, text, scene, &f.cacheWin->texts);
    return std::move(list.ops);
}

// The plan carried out on `target`: the base made anew when the plan says,
// from `fillBase`, then each rectangle copied from the base and played.
template <typename FillBase>
void CarryOut(CalendarFrame& f, const std::vector<DrawOp>& ops, const FramePlan& plan,
              const HostRect& area, HDC target, const PixelBuffer& targetPixels,
              FillBase&& fillBase) {
    MemorySurface& base = f.cacheWin->base;
    if (plan.rebuildBase) {
        fillBase(base);
        DcCanvas canvas(base.dc, f.ledger, f.host.stretchContext, nullptr);
        PlayOps(ops, 0, plan.baseLength, area, canvas);
    }
    DcCanvas canvas(target, f.ledger, f.host.stretchContext, nullptr);
    for (const HostRect& r : plan.rects) {
        GdiFlush();
        CopyPixels(targetPixels, {static_cast<const Pixel*>(base.bits), base.width, base.height},
                   r);
        PlayOps(ops, plan.baseLength, ops.size(), r, canvas);
    }
    GdiFlush();
}

} // namespace

void FreeCalendarCache(GdiLedger& ledger, CalendarCacheWin& cache) {
    FreeSurface(ledger, cache.base);
    FreeSurface(ledger, cache.frame);
    CountedDeleteDC(ledger, cache.canvasDc);
    cache = CalendarCacheWin{};
}

bool CachedLayeredCalendar(CalendarFrame& f, HWND window) {
    const ClockConfig& c = f.config;
    HostPicture& canvas = f.skins.calendarBackground;
    const HostPicture& spare = f.skins.calendarCopy;
    if (!Kept(f) || f.win.updateLayered == nullptr || canvas.bitmap == nullptr ||
        canvas.bits == nullptr || spare.bits == nullptr || canvas.width != spare.width ||
        canvas.height != spare.height || canvas.width <= 0 || canvas.height <= 0)
        return false;
    CalendarCacheWin& kept = *f.cacheWin;
    if (kept.canvasDc == nullptr)
        kept.canvasDc = CountedMemoryDC(f.ledger, nullptr);
    if (kept.canvasDc == nullptr ||
        !EnsureSurface(f.ledger, kept.base, canvas.width, canvas.height))
        return false;

    const HostRect area{0, 0, canvas.width, canvas.height};
    std::vector<DrawOp> ops = RecordCalendar(f, true);
    const FramePlan plan = PlanCalendarFrame(*f.cache, ops, area);
    HGDIOBJ old = SelectObject(kept.canvasDc, static_cast<HBITMAP>(canvas.bitmap));
    const PixelBuffer canvasPixels{static_cast<Pixel*>(canvas.bits), canvas.width, canvas.height};
    CarryOut(f, ops, plan, area, kept.canvasDc, canvasPixels, [&](MemorySurface& base) {
        GdiFlush();
        std::memcpy(base.bits, spare.bits,
                    static_cast<std::size_t>(canvas.width) * canvas.height * sizeof(Pixel));
    });
    POINT position = {c.calendarXPos, c.calendarYPos};
    SIZE size = {canvas.width, canvas.height};
    POINT source = {0, 0};
    const BYTE alpha = LayeredFrameAlpha(c.calendarTransparency);
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    const bool samePlace = kept.sent && kept.sentAt.x == position.x &&
                           kept.sentAt.y == position.y && kept.sentSize.cx == size.cx &&
                           kept.sentSize.cy == size.cy && kept.sentAlpha == alpha;
    // No WM_PAINT follows the first frame at a place; later frames come
    // from the layered update alone.
    if (!samePlace)
        ValidateRect(window, nullptr);
    BOOL sent = TRUE;
    if (!samePlace || !plan.rects.empty()) {
        if (samePlace && f.win.updateIndirect != nullptr) {
            // Only what changed is blended and reaches the screen, also when
            // the frame was drawn whole (a month change leaves the edges).
            const RECT dirty = {plan.changed.left, plan.changed.top, plan.changed.right,
                                plan.changed.bottom};
            UPDATELAYEREDWINDOWINFO info = {};
            info.cbSize = sizeof info;
            info.pptDst = &position;
            info.psize = &size;
            info.hdcSrc = kept.canvasDc;
            info.pptSrc = &source;
            info.pblend = &blend;
            info.dwFlags = ULW_ALPHA;
            info.prcDirty = &dirty;
            sent = f.win.updateIndirect(window, &info);
        } else {
            sent = f.win.updateLayered(window, nullptr, &position, &size, kept.canvasDc, &source, 0,
                                       &blend, ULW_ALPHA);
        }
    }
    SelectObject(kept.canvasDc, old);
    if (sent) {
        kept.sent = true;
        kept.sentAt = position;
        kept.sentSize = size;
        kept.sentAlpha = alpha;
        FinishFrame(*f.cache, std::move(ops), plan);
    } else {
        kept.sent = false;
        ForgetShownFace(*f.cache);
    }
    return sent != FALSE;
}

bool ComposeCachedCalendar(CalendarFrame& f, HWND window, RECT& changed) {
    changed = {};
    const HostPicture& background = f.skins.calendarBackground;
    const int width = std::max(background.width, 1);
    const int height = std::max(background.height, 1);
    if (!Kept(f))
        return false;
    CalendarCacheWin& kept = *f.cacheWin;
    if (!EnsureSurface(f.ledger, kept.base, width, height) ||
        !EnsureSurface(f.ledger, kept.frame, width, height))
        return false;
    // The backdrop behind the window is taken once per place.
    RECT place = {};
    GetWindowRect(window, &place);
    if (!EqualRect(&place, &kept.backdropPlace)) {
        ForgetShownFace(*f.cache);
        kept.backdropPlace = place;
    }
    const HostRect area{0, 0, width, height};
    std::vector<DrawOp> ops = RecordCalendar(f, false);
    const FramePlan plan = PlanCalendarFrame(*f.cache, ops, area);
    CarryOut(f, ops, plan, area, kept.frame.dc, PixelsOf(kept.frame), [&](MemorySurface& base) {
        GdiFlush();
        std::memset(base.bits, 0, static_cast<std::size_t>(base.width) * base.height * 4);
        PaintBackdrop(f.host, base.dc, window);
        GdiFlush();
    });
    changed = {plan.bounds.left, plan.bounds.top, plan.bounds.right, plan.bounds.bottom};
    FinishFrame(*f.cache, std::move(ops), plan);
    return true;
}

bool PaintCachedCalendar(CalendarFrame& f, HWND window, HDC dc) {
    if (!Kept(f))
        return false;
    CalendarCacheWin& kept = *f.cacheWin;
    RECT place = {};
    GetWindowRect(window, &place);
    RECT changed;
    if ((!f.cache->valid || kept.frame.dc == nullptr || !EqualRect(&place, &kept.backdropPlace)) &&
        !ComposeCachedCalendar(f, window, changed))
        return false;
    const HostPicture& background = f.skins.calendarBackground;
    BitBlt(dc, 0, 0, background.width, background.height, kept.frame.dc, 0, 0, SRCCOPY);
    return true;
}

} // namespace tw
