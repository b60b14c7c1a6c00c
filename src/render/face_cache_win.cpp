/*
 * Composes clock frames piece by piece for a layered window, a painted window and the taskbar.
 * Each variant records the face as operations, has PlanFrame compare them with the remembered
 * frame, and lets CarryOut rebuild the base picture if needed and redraw the changed rectangles. A
 * finished frame's operations go to FinishFrame for the next comparison. Remembered operations and
 * kept pictures must agree, so a new place, a new client size or a failed send calls
 * ForgetShownFace. The paint functions copy the kept frame and compose it first when it is stale.
 */
#include "render/face_cache_win.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "render/dc_canvas_win.h"
#include "render/face_compositor.h"
#include "render/face_tick.h"
#include "render/gdi_text_win.h"
#include "render/output_path.h"
#include "render/pixel_blend.h"
#include "render/taskbar_skin_plan.h"
#include "st_api.h"

namespace tw {

namespace {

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

// This frame's operations, recorded instead of drawn.
std::vector<DrawOp> RecordFace(ClockFrame& f, const HostRect& client, bool mainIsCanvas) {
    // The glyph string must be current before ComposeFace reads the face.
    EnsureGlyphString(f.face, f.config, f.geometry, f.now, f.anyAlarmRinging);
    DisplayList list;
    GdiTextRasterizer text(f.ledger, f.cacheWin->text);
    FaceScene scene{f.config, f.skins, f.geometry, client, mainIsCanvas, f.alarmArmed};
    ComposeFace(list, text, scene, f.face);
    // A plain return would copy the whole list, since a member of a local is not moved out by
    // itself.
    return std::move(list.ops);
}

// DcCanvas cannot be copied or moved; returning it works because C++17 builds the result directly
// in the caller's variable.
DcCanvas CanvasOn(ClockFrame& f, HDC dc) {
    return DcCanvas(dc, f.ledger, f.host.stretchContext, &f.skins.kerningCopy, &f.stretch);
}

// Must run before the first drawing, so that rectangles in the configured colours reuse these
// handles instead of making new ones.
void LendTools(ClockFrame& f, DcCanvas& canvas) {
    canvas.LendBrush(f.win.backgroundBrush, f.config.backgroundColor);
    canvas.LendBrush(f.win.borderBrush, f.config.borderColor);
    canvas.LendPen(f.win.borderPen, f.config.borderColor);
}

// The plan carried out on `target`: the base made anew when the plan says,
// from `fillBase`, then each rectangle copied from the base and played.
template <typename FillBase, typename Over = void (*)(const HostRect&)>
void CarryOut(
    ClockFrame& f, const std::vector<DrawOp>& ops, const FramePlan& plan, const HostRect& face,
    HDC target, const PixelBuffer& targetPixels, FillBase&& fillBase,
    Over&& over = [](const HostRect&) {}) {
    MemorySurface& base = f.cacheWin->base;
    if (plan.rebuildBase) {
        fillBase(base);
        DcCanvas canvas = CanvasOn(f, base.dc);
        LendTools(f, canvas);
        // With 12 operations and a baseLength of 5, operations 0 to 4 go into the base here, and 5
        // to 11 are played over the copied base in each rectangle below.
        PlayOps(ops, 0, plan.baseLength, face, canvas);
    }
    DcCanvas canvas = CanvasOn(f, target);
    LendTools(f, canvas);
    for (const HostRect& r : plan.rects) {
        // CopyPixels works on memory directly, so GDI output still batched from the base or the
        // previous rectangle must land first.
        GdiFlush();
        // Putting the base back wipes the rectangle's old content; blending over the former frame
        // would let translucent pixels pile up.
        CopyPixels(targetPixels, {static_cast<const Pixel*>(base.bits), base.width, base.height},
                   r);
        PlayOps(ops, plan.baseLength, ops.size(), r, canvas);
        over(r);
    }
    // Leaves the target's memory complete for whoever reads it next.
    GdiFlush();
}

// A null rectangle validates the whole client area.
void Validate(HWND window) {
    ValidateRect(window, nullptr);
}

} // namespace

void FreeFaceCache(GdiLedger& ledger, FaceCacheWin& cache) {
    FreeSurface(ledger, cache.base);
    FreeSurface(ledger, cache.frame);
    CountedDeleteDC(ledger, cache.canvasDc);
    FreeTextScratch(ledger, cache.text);
    // The reset also drops the remembered place and the sent state, so a later frame is not
    // matched against freed pictures.
    cache = FaceCacheWin{};
}

// Draws straight into the main skin's bitmap, with mainCopy as the source of its base. The two
// must have equal sizes, because the base is filled with one plain copy of the pixel block. The
// result is also true when nothing had changed and nothing was sent.
bool CachedLayeredFrame(ClockFrame& f, HWND window) {
    const ClockConfig& c = f.config;
    HostPicture& canvas = f.skins.main;
    const HostPicture& spare = f.skins.mainCopy;
    if (f.cache == nullptr || f.cacheWin == nullptr || f.win.updateLayered == nullptr ||
        canvas.bitmap == nullptr || canvas.bits == nullptr || spare.bits == nullptr ||
        canvas.width != spare.width || canvas.height != spare.height)
        return false;
    FaceCacheWin& kept = *f.cacheWin;
    // With clockWidth 300 and a canvas 256 wide, 256 columns are composed and sent.
    const int width = std::min(c.clockWidth, canvas.width);
    const int height = std::min(c.clockHeight, canvas.height);
    if (width <= 0 || height <= 0)
        return false;
    if (kept.canvasDc == nullptr)
        kept.canvasDc = CountedMemoryDC(f.ledger, nullptr);
    if (kept.canvasDc == nullptr ||
        !EnsureSurface(f.ledger, kept.base, canvas.width, canvas.height))
        return false;

    const HostRect face{0, 0, width, height};
    std::vector<DrawOp> ops = RecordFace(f, {0, 0, c.clockWidth, c.clockHeight}, true);
    const FramePlan plan = PlanFrame(*f.cache, ops, face);
    // A bitmap can be selected into only one memory context at a time, so the canvas is put in for
    // this frame and taken out again before the return.
    HGDIOBJ old = SelectObject(kept.canvasDc, static_cast<HBITMAP>(canvas.bitmap));
    const PixelBuffer canvasPixels{static_cast<Pixel*>(canvas.bits), canvas.width, canvas.height};
    CarryOut(f, ops, plan, face, kept.canvasDc, canvasPixels, [&](MemorySurface& base) {
        GdiFlush();
        std::memcpy(base.bits, spare.bits,
                    static_cast<std::size_t>(canvas.width) * canvas.height * sizeof(Pixel));
    });
    POINT position = {c.xPos, c.yPos};
    SIZE size = {width, height};
    POINT source = {0, 0};
    const BYTE alpha = LayeredFrameAlpha(c.clockTransparency);
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    // Position, size and opacity travel with the update, so a change in one of them needs a send
    // even if the picture is the same.
    const bool samePlace = kept.sent && kept.sentAt.x == position.x &&
                           kept.sentAt.y == position.y && kept.sentSize.cx == size.cx &&
                           kept.sentSize.cy == size.cy && kept.sentAlpha == alpha;
    // No WM_PAINT follows the first frame at a place. A window whose frames
    // come from its layered update is not invalidated by them; validating
    // it every second would only cost a round trip to the window server
    // (a paint that comes anyway is handled by PaintClock as before).
    if (!samePlace)
        Validate(window);
    BOOL sent = TRUE;
    // A moved clock with an unchanged face has no rectangles yet is still sent. An unmoved one
    // without rectangles skips the call, and `sent` stays TRUE.
    if (!samePlace || !plan.rects.empty()) {
        if (samePlace && f.win.updateIndirect != nullptr) {
            // Only what changed is blended and reaches the screen, also when
            // the frame was drawn whole.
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
            // A new place, size or opacity, or a null updateIndirect, sends the whole picture.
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
        // What the window shows is now uncertain, so both records are dropped and the next frame
        // is not measured against this one.
        kept.sent = false;
        ForgetShownFace(*f.cache);
    }
    return sent != FALSE;
}

// The result stays in kept.frame and the window itself is not drawn on; PaintCachedFrame copies
// the picture there. `changed` is empty when this returns false.
bool ComposeCachedFrame(ClockFrame& f, HWND window, bool layered, RECT& changed) {
    changed = {};
    const ClockConfig& c = f.config;
    if (f.cache == nullptr || f.cacheWin == nullptr || c.clockWidth <= 0 || c.clockHeight <= 0)
        return false;
    FaceCacheWin& kept = *f.cacheWin;
    if (!EnsureSurface(f.ledger, kept.base, c.clockWidth, c.clockHeight) ||
        !EnsureSurface(f.ledger, kept.frame, c.clockWidth, c.clockHeight))
        return false;
    // The backdrop behind the window is taken once per place.
    RECT place = {};
    GetWindowRect(window, &place);
    // The backdrop is part of the base, so without forgetting the shown face a moved window would
    // carry its old background along.
    if (!EqualRect(&place, &kept.backdropPlace)) {
        ForgetShownFace(*f.cache);
        kept.backdropPlace = place;
    }
    RECT client = {};
    GetClientRect(window, &client);
    const HostRect clientRect{client.left, client.top, client.right, client.bottom};
    const HostRect face{0, 0, c.clockWidth, c.clockHeight};
    std::vector<DrawOp> ops = RecordFace(f, clientRect, false);
    const FramePlan plan = PlanFrame(*f.cache, ops, face);
    // A layered window gets the backdrop just for background type 2 with text time shown;
    // otherwise its base starts from zero pixels, which are fully transparent.
    const bool backdrop = !layered || (c.backgroundType == 2 && c.showTextTime);
    CarryOut(f, ops, plan, face, kept.frame.dc, PixelsOf(kept.frame), [&](MemorySurface& base) {
        GdiFlush();
        std::memset(base.bits, 0, static_cast<std::size_t>(base.width) * base.height * 4);
        if (backdrop)
            PaintBackdrop(f.host, base.dc, window);
        GdiFlush();
    });
    changed = {plan.bounds.left, plan.bounds.top, plan.bounds.right, plan.bounds.bottom};
    // Recorded at once, with no send to wait for: the next comparison is with the kept picture,
    // which already holds this face whether or not a paint has followed.
    FinishFrame(*f.cache, std::move(ops), plan);
    return true;
}

bool PaintCachedFrame(ClockFrame& f, HWND window, HDC dc, bool layered) {
    // A layered window keeps its record for its layered frames.
    if (f.cache == nullptr || f.cacheWin == nullptr || layered)
        return false;
    FaceCacheWin& kept = *f.cacheWin;
    RECT place = {};
    GetWindowRect(window, &place);
    RECT changed;
    // An invalid record, an absent picture or a moved window leads to composing first; a current
    // frame goes straight to the copy.
    if ((!f.cache->valid || kept.frame.dc == nullptr || !EqualRect(&place, &kept.backdropPlace)) &&
        !ComposeCachedFrame(f, window, layered, changed))
        return false;
    BitBlt(dc, 0, 0, f.config.clockWidth, f.config.clockHeight, kept.frame.dc, 0, 0, SRCCOPY);
    return true;
}

bool ComposeCachedTaskbar(ClockFrame& f, HWND window, RECT& changed) {
    changed = {};
    const ClockConfig& c = f.config;
    if (f.cache == nullptr || f.cacheWin == nullptr)
        return false;
    FaceCacheWin& kept = *f.cacheWin;
    RECT r = {};
    GetClientRect(window, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // A clock 120 wide in a client 90 wide gets surfaces 120 wide, while the plan covers the
    // client's 90.
    const int surfaceWidth = std::max(c.clockWidth, width);
    const int surfaceHeight = std::max(c.taskbarThickness, height);
    if (width <= 0 || height <= 0 ||
        !EnsureSurface(f.ledger, kept.base, surfaceWidth, surfaceHeight) ||
        !EnsureSurface(f.ledger, kept.frame, surfaceWidth, surfaceHeight))
        return false;
    // The underlay is made for the client's size.
    if (!EqualRect(&r, &kept.backdropPlace)) {
        ForgetShownFace(*f.cache);
        kept.backdropPlace = r;
    }
    HostPicture& skin = f.skins.taskbar;
    HostPicture& work = f.skins.taskbarCopy;
    const TaskbarSkinPlan underlay = PlanTaskbarSkin(skin, width, height);
    const HostRect client{r.left, r.top, r.right, r.bottom};
    std::vector<DrawOp> ops = RecordFace(f, client, false);
    const FramePlan plan = PlanFrame(*f.cache, ops, client);
    CarryOut(
        f, ops, plan, client, kept.frame.dc, PixelsOf(kept.frame),
        [&](MemorySurface& base) {
            GdiFlush();
            std::memset(base.bits, 0, static_cast<std::size_t>(base.width) * base.height * 4);
            switch (underlay.underlay) {
                case TaskbarUnderlay::SystemFace:
                    // A system colour brush belongs to Windows and is not to be deleted.
                    FillRect(base.dc, &r, GetSysColorBrush(COLOR_BTNFACE));
                    break;
                case TaskbarUnderlay::ThreePart:
                    // The glass lies over the face, so it cannot go into the base; it follows
                    // below, after the operations of each rectangle.
                    DrawSkin(base.dc, base.dc, &r, &r, &r, reinterpret_cast<HostValue>(&skin), 0,
                             underlay.mode);
                    break;
                case TaskbarUnderlay::WorkCopy:
                    // When the plan asks for no stretch, the work copy is drawn as it stands.
                    if (underlay.stretch)
                        StretchSkin(f.host.stretchContext, &work, &skin, width, height);
                    DrawSkin(base.dc, base.dc, &r, &r, &r, reinterpret_cast<HostValue>(&work), 0,
                             underlay.mode);
                    break;
            }
            GdiFlush();
        },
        [&](const HostRect& at) {
            if (!underlay.glassPass)
                return;
            // The three-part skin's glass, over the changed part only.
            const int saved = SaveDC(kept.frame.dc);
            // Outside this rectangle the frame still carries its glass from before, and another
            // pass there would lay it on twice.
            IntersectClipRect(kept.frame.dc, at.left, at.top, at.right, at.bottom);
            DrawSkin(kept.frame.dc, kept.frame.dc, &r, &r, &r, reinterpret_cast<HostValue>(&skin),
                     1, 1);
            // Without the restore, the next rectangle would be cut by this one and might vanish
            // entirely.
            RestoreDC(kept.frame.dc, saved);
        });
    changed = {plan.bounds.left, plan.bounds.top, plan.bounds.right, plan.bounds.bottom};
    FinishFrame(*f.cache, std::move(ops), plan);
    return true;
}

bool PaintCachedTaskbar(ClockFrame& f, HWND window, HDC dc) {
    if (f.cache == nullptr || f.cacheWin == nullptr)
        return false;
    FaceCacheWin& kept = *f.cacheWin;
    RECT r = {};
    GetClientRect(window, &r);
    RECT changed;
    // Unlike in PaintCachedFrame, a move alone does not matter: the underlay depends on the
    // client's size, not on what lies behind the window.
    if ((!f.cache->valid || kept.frame.dc == nullptr || !EqualRect(&r, &kept.backdropPlace)) &&
        !ComposeCachedTaskbar(f, window, changed))
        return false;
    BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, kept.frame.dc, 0, 0, SRCCOPY);
    return true;
}

} // namespace tw
