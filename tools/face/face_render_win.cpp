#include "face/face_render_win.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "alarms/alarm.h"
#include "config/config_loader.h"
#include "config/config_names.h"
#include "config/config_port_win.h"
#include "config/font_port_win.h"
#include "config/skin_pictures.h"
#include "face/skin_folder_ports_win.h"
#include "face/tool_clock_load_win.h"
#include "st_api.h"
#include "host_types.h"
#include "render/clock_frames_win.h"
#include "render/face_tick.h"
#include "render/gdi_counted_win.h"
#include "render/gdi_text_win.h"
#include "render/output_path.h"
#include "render/system_locale_win.h"
#include "shell.h"

namespace tools {

namespace {

// The window's shape on the region path, top row first.
std::vector<bool> RegionShape(tw::GdiLedger& ledger, const tw::HostPicture& p, bool hasAlpha,
                              int width, int height) {
    HRGN region = nullptr;
    if (hasAlpha) {
        std::vector<tw::Pixel> mask =
            tw::AlphaRegionMask(static_cast<const tw::Pixel*>(p.bits), p.width, p.height);
        void* bits = nullptr;
        HBITMAP bitmap = mask.empty() ? nullptr : tw::CountedDib(ledger, p.width, p.height, &bits);
        if (bitmap != nullptr) {
            std::memcpy(bits, mask.data(), mask.size() * sizeof(tw::Pixel));
            region = BitmapToRegion(bitmap, RGB(255, 0, 255), 0, 0);
            tw::CountedDeleteBitmap(ledger, bitmap);
        }
    } else if (p.mask != nullptr) {
        region = BitmapToRegion(static_cast<HBITMAP>(p.mask), RGB(255, 255, 255), 0, 0);
    }
    // No region: the window keeps its rectangle.
    if (region == nullptr)
        return {};
    std::vector<bool> inside(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            inside[static_cast<std::size_t>(y) * width + x] = PtInRegion(region, x, y) != FALSE;
    }
    DeleteObject(region);
    return inside;
}

// The taskbar skin under a docked face, as the clock paints it.
void PaintTaskbarSkin(tw::ClockFrame& f, HDC dc, const RECT& r) {
    tw::HostPicture& skin = f.skins.taskbar;
    tw::HostPicture& work = f.skins.taskbarCopy;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (!tw::IsLoaded(skin)) {
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    } else if (skin.kind == tw::kPictureThreePart) {
        DrawSkin(dc, dc, &r, &r, &r, reinterpret_cast<tw::HostValue>(&skin), 0, 1);
    } else {
        int mode = 2;
        if (width > skin.width || height > skin.height) {
            mode = 1;
        } else if (width < skin.width || height < skin.height) {
            mode = 8;
            StretchSkin(f.host.stretchContext, &work, &skin, width, height);
        }
        DrawSkin(dc, dc, &r, &r, &r, reinterpret_cast<tw::HostValue>(&work), 0, mode);
    }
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
    tw::ClockConfig* c = loaded.config.get();
    tw::SkinSet* skins = loaded.skins.get();
    tw::AlarmList* alarms = loaded.alarms.get();

    // Released before the pictures it copies.
    tw::StretchCache stretch;
    struct Cleanup {
        tw::StretchCache& stretch;
        ~Cleanup() { tw::ReleaseStretchCache(stretch); }
    } cleanup{stretch};

    if (c->fallbackLook) {
        result.error = NothingToDrawWith(*c);
        return result;
    }

    // The start's decisions, on a system with layered windows.
    const bool skinHasAlpha = skins->main.kind == tw::kPictureAlpha;
    if (c->clockZOrder == 0 || c->clockZOrder == 3)
        c->clockTransparency = 0;
    const tw::OutputPath path = tw::ChooseClockOutput(*c, *skins, skinHasAlpha, true);
    result.outputPath = PathName(path);

    // The tick of the moment, with the blink phases set so that it lands
    // on the phase asked for.
    tw::FaceState face;
    face.separatorGlyph = request.colonShown ? ' ' : ':';
    face.textColon = request.colonShown ? ' ' : ':';
    face.decorativeFrame = request.decorativeFrame - 1;
    face.weekDayIndex = tw::WeekDayIndex(request.moment.dayOfWeek, c->weekSkinStartAt);
    tw::FaceTick(face, *c, c->faceGeometry, request.moment, locale, false);
    result.glyphs = face.glyphs;
    if (c->showTextTime)
        result.textTime = face.textTime;

    HDC context = tw::CountedMemoryDC(ledger, nullptr);
    tw::HostInfo host{};
    host.stretchContext = reinterpret_cast<tw::HostValue>(context);
    HBRUSH background = tw::CountedBrush(ledger, c->backgroundColor);
    HBRUSH border = tw::CountedBrush(ledger, c->borderColor);
    HPEN pen = tw::CountedPen(ledger, c->borderColor);
    tw::ClockFrame frame{
        *c,    *skins,  c->faceGeometry, face,   ledger, host,    tw::AnyAlarmArmed(*alarms),
        false, nullptr, background,      border, pen,    &stretch};

    WindowLook look;
    // A window whose skin has no alpha of its own gets the constant alpha
    // of its transparency.
    if (!skinHasAlpha && c->clockTransparency != 0 && c->clockZOrder >= 1 && c->clockZOrder <= 2)
        look.constantAlpha = static_cast<std::uint8_t>((100 - c->clockTransparency) * 255 / 100);

    if (path == tw::OutputPath::Layered) {
        // The canvas is the main picture itself, fresh from its spare copy.
        tw::HostPicture& canvas = skins->main;
        const tw::HostPicture& spare = skins->mainCopy;
        HGDIOBJ old = SelectObject(context, static_cast<HBITMAP>(canvas.bitmap));
        if (spare.bits != nullptr && spare.width == canvas.width && spare.height == canvas.height)
            std::memcpy(canvas.bits, spare.bits,
                        static_cast<std::size_t>(canvas.width) * canvas.height * 4);
        tw::ComposeClockFace(frame, context, {0, 0, c->clockWidth, c->clockHeight}, true);
        GdiFlush();
        SelectObject(context, old);
        look.constantAlpha = tw::LayeredFrameAlpha(c->clockTransparency);
        result.image = ImageOfCanvas(static_cast<const tw::Pixel*>(canvas.bits), canvas.width,
                                     canvas.height, std::min(c->clockWidth, canvas.width),
                                     std::min(c->clockHeight, canvas.height), look);
    } else {
        const bool taskbar = path == tw::OutputPath::Taskbar;
        const int width = c->clockWidth;
        const int height =
            taskbar && c->taskbarThickness > 0 ? c->taskbarThickness : c->clockHeight;
        tw::MemorySurface memory;
        if (width <= 0 || height <= 0 || !tw::MakeSurface(ledger, memory, nullptr, width, height)) {
            result.error = "the face has no size to draw";
        } else {
            // Over nothing: where the clock shows the desktop, the picture is clear.
            const RECT r = {0, 0, width, height};
            if (taskbar)
                PaintTaskbarSkin(frame, memory.dc, r);
            tw::ComposeClockFace(frame, memory.dc, {0, 0, width, height}, false);
            if (taskbar && skins->taskbar.kind == tw::kPictureThreePart)
                DrawSkin(memory.dc, memory.dc, &r, &r, &r,
                         reinterpret_cast<tw::HostValue>(&skins->taskbar), 1, 1);
            GdiFlush();
            look.opaque = taskbar || (path == tw::OutputPath::Plain && c->backgroundType == 0);
            if (path == tw::OutputPath::Region)
                look.inside = RegionShape(ledger, skins->main, skinHasAlpha, width, height);
            result.image = ImageOfCanvas(static_cast<const tw::Pixel*>(memory.bits), width, height,
                                         width, height, look);
            tw::FreeSurface(ledger, memory);
        }
    }

    tw::CountedDeleteTool(ledger, pen);
    tw::CountedDeleteTool(ledger, border);
    tw::CountedDeleteTool(ledger, background);
    tw::CountedDeleteDC(ledger, context);
    return result;
}

} // namespace tools
