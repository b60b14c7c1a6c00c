/*
 * Draws a single clock face in memory and returns its pixels with the texts and notes that go with
 * them. RenderFace loads the configuration, returns early if that fails or leaves nothing to draw
 * with, then chooses the output path and ticks a fresh face state once for the moment. The layered
 * path composes onto the main picture itself, the others onto a memory surface, and ImageOfCanvas
 * turns either into the final image. One ledger, stretch cache and device context serve the whole
 * drawing and must outlast it.
 */
#include "face/face_render_win.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "alarms/alarm.h"
#include "hub/config_loader.h"
#include "config/config_names.h"
#include "config/config_port_win.h"
#include "config/font_port_win.h"
#include "config/skin_pictures.h"
#include "face/skin_folder_ports_win.h"
#include "face/tool_clock_load_win.h"
#include "st_api.h"
#include "host_types.h"
#include "render/layering.h"
#include "render/clock_frames_win.h"
#include "render/clock_output.h"
#include "render/face_tick.h"
#include "render/gdi_counted_win.h"
#include "render/gdi_text_win.h"
#include "render/output_path.h"
#include "render/system_locale_win.h"
#include "shell.h"

namespace tools {

namespace {

// The window's shape on the region path, top row first; empty when the
// window keeps its rectangle.
std::vector<bool> RegionShape(tw::GdiLedger& ledger, const tw::HostPicture& p, bool hasAlpha,
                              int width, int height) {
    // No region gives an empty vector, which ImageOfCanvas takes as no shape at all, so the whole
    // rectangle shows.
    HRGN region = tw::MakePictureRegion(ledger, p, hasAlpha);
    if (region == nullptr)
        return {};
    // Must hold exactly width x height entries, since ImageOfCanvas ignores a shape of another
    // size. Pixel (3, 2) of a face 100 wide is entry 203.
    std::vector<bool> inside(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            inside[static_cast<std::size_t>(y) * width + x] = PtInRegion(region, x, y) != FALSE;
    }
    DeleteObject(region);
    return inside;
}

const char* PathName(tw::OutputPath path) {
    switch (path) {
        case tw::OutputPath::Layered: return "a layered window with per-pixel alpha";
        case tw::OutputPath::Region: return "a window shaped by the main picture";
        case tw::OutputPath::Taskbar: return "docked in the taskbar";
        case tw::OutputPath::Plain: return "a rectangular window";
    }
    return "";
}

} // namespace

FaceResult RenderFace(const FaceRequest& request) {
    FaceResult result;
    // Declared first and so destroyed last: the loaded clock and the drawing below both work with
    // it.
    tw::GdiLedger ledger;
    tw::SystemLocale locale;
    LoadedClock loaded;
    LoadClockForTool({request.configPath, request.pictureFolder, request.moment}, ledger, locale,
                     loaded);
    if (!loaded.error.empty()) {
        result.error = loaded.error;
        return result;
    }
    for (const std::string& message : loaded.messages)
        result.notes.push_back("the clock would show the message \"" + message + "\"");
    for (const MissingPicture& m : loaded.missing)
        result.notes.push_back(MissingNote(m));
    // Borrowed pointers: loaded keeps ownership, so they hold until the function returns.
    tw::ClockConfig* c = loaded.config.get();
    tw::SkinSet* skins = loaded.skins.get();
    tw::AlarmList* alarms = loaded.alarms.get();

    // Released before the pictures it copies.
    tw::StretchCache stretch;
    // A destructor, so that the early return below releases the cache as well.
    struct Cleanup {
        tw::StretchCache& stretch;
        ~Cleanup() { tw::ReleaseStretchCache(stretch); }
    } cleanup{stretch};

    if (c->fallbackLook) {
        result.error = NothingToDrawWith(*c);
        return result;
    }

    // The start's decisions, on a system with layered windows.
    const bool skinHasAlpha = tw::FaceHasOwnAlpha(*skins);
    // Comes before the choice of path because it may change the configuration that the choice
    // reads.
    tw::DropClockTransparency(*c, true);
    const tw::OutputPath path = tw::ChooseClockOutput(*c, *skins, skinHasAlpha, true);
    result.outputPath = PathName(path);

    // The tick of the moment, with the blink phases set so that it lands
    // on the phase asked for.
    tw::FaceState face;
    // The tick flips the separator, so it starts in the opposite phase: a blank here gives a lit
    // colon after FaceTick.
    face.separatorGlyph = request.colonShown ? ' ' : ':';
    face.textColon = request.colonShown ? ' ' : ':';
    // The tick moves the animation on by one, so the start is one frame earlier: for frame 0 it is
    // -1.
    face.decorativeFrame = request.decorativeFrame - 1;
    face.weekDayIndex = tw::WeekDayIndex(request.moment.dayOfWeek, c->weekSkinStartAt);
    tw::FaceTick(face, *c, c->faceGeometry, request.moment, locale, false);
    result.glyphs = face.glyphs;
    if (c->showTextTime)
        result.textTime = face.textTime;

    HDC context = tw::CountedMemoryDC(ledger, nullptr);
    tw::HostInfo host{};
    host.stretchContext = reinterpret_cast<tw::HostValue>(context);
    tw::RenderWin win;
    win.backgroundBrush = tw::CountedBrush(ledger, c->backgroundColor);
    win.borderBrush = tw::CountedBrush(ledger, c->borderColor);
    win.borderPen = tw::CountedPen(ledger, c->borderColor);
    tw::ClockFrame frame{*c, *skins, c->faceGeometry, face, ledger, stretch, host, win};
    frame.now = request.moment;
    frame.alarmArmed = tw::AnyAlarmArmed(*alarms);

    WindowLook look;
    // A window whose skin has no alpha of its own gets the constant alpha
    // of its transparency.
    look.constantAlpha = tw::ConstantAlpha(*c, true, skinHasAlpha).value_or(255);

    if (path == tw::OutputPath::Layered) {
        // The canvas is the main picture itself, fresh from its spare copy.
        tw::HostPicture& canvas = skins->main;
        // The previous bitmap is kept and selected back after drawing, so the picture is no longer
        // held by the context when that is deleted.
        HGDIOBJ old = SelectObject(context, static_cast<HBITMAP>(canvas.bitmap));
        tw::RestoreCanvas(ledger, context, canvas, skins->mainCopy, c->clockWidth, c->clockHeight);
        tw::ComposeClockFace(frame, context, {0, 0, c->clockWidth, c->clockHeight}, true);
        // GDI may batch its calls; without the flush the bits read directly below could lack the
        // last of them.
        GdiFlush();
        SelectObject(context, old);
        // Replaces the constant alpha set above, as this path takes its own from the clock's
        // transparency.
        look.constantAlpha = tw::LayeredFrameAlpha(c->clockTransparency);
        // Cut to the smaller of clock and picture: a clock 200 wide on a picture 180 wide gives an
        // image 180 wide.
        result.image = ImageOfCanvas(static_cast<const tw::Pixel*>(canvas.bits), canvas.width,
                                     canvas.height, std::min(c->clockWidth, canvas.width),
                                     std::min(c->clockHeight, canvas.height), look);
    } else {
        const bool taskbar = path == tw::OutputPath::Taskbar;
        const int width = c->clockWidth;
        const int height =
            taskbar && c->taskbarThickness > 0 ? c->taskbarThickness : c->clockHeight;
        tw::MemorySurface memory;
        // The size is tested first, so no surface is asked for with an empty one. A failure here
        // still runs on to the releases at the end.
        if (width <= 0 || height <= 0 || !tw::MakeSurface(ledger, memory, nullptr, width, height)) {
            result.error = "the face has no size to draw";
        } else {
            // Over nothing: where the clock shows the desktop, the picture is clear.
            const RECT r = {0, 0, width, height};
            if (taskbar)
                tw::DrawTaskbarFace(frame, memory.dc, memory.dc, r);
            else
                tw::ComposeClockFace(frame, memory.dc, {0, 0, width, height}, false);
            GdiFlush();
            // Only these faces ignore alpha; on the region path the shape decides what shows, and
            // its size is that of the image.
            look.opaque = taskbar || (path == tw::OutputPath::Plain && c->backgroundType == 0);
            if (path == tw::OutputPath::Region)
                look.inside = RegionShape(ledger, skins->main, skinHasAlpha, width, height);
            result.image = ImageOfCanvas(static_cast<const tw::Pixel*>(memory.bits), width, height,
                                         width, height, look);
            // The image has its own copy of the pixels by now, so the surface can go.
            tw::FreeSurface(ledger, memory);
        }
    }

    // Released only here, after either path has finished drawing with them.
    tw::CountedDeleteTool(ledger, win.borderPen);
    tw::CountedDeleteTool(ledger, win.borderBrush);
    tw::CountedDeleteTool(ledger, win.backgroundBrush);
    tw::CountedDeleteDC(ledger, context);
    return result;
}

} // namespace tools
