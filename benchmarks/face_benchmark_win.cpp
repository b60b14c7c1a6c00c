// Figures for the clock face under Wine: CPU time per frame of a skin on the
// layered and the region path (the tick, the composition and the output),
// whole as before and redoing only what changed, the plugin's part of a
// frame (all but the system's layered update), a plain copy of the face's
// pixels as the baseline, and the GDI objects each frame makes and frees.
// Time runs one second a frame, from 12:58:00, so the separator blinks and
// the seconds, the minutes and the hour turn as on a desk.
//
//   face_benchmark [--frames N] [--leak-frames N] [--text] [--config FILE] [--brief]
//
// Runs in the stand-in shell's process with the shell's HostInfo, loads
// Skins\Default\default-skin.cfg beside the program (or FILE, whose picture
// names are taken in the program's folder) with the plugin's own loader,
// and draws into two windows of its own. Not a test: it prints. --brief
// prints one line of figures for scripts/bench.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "alarms/alarm.h"
#include "hub/config_loader.h"
#include "config/config_port_win.h"
#include "config/file_port_win.h"
#include "config/font_port_win.h"
#include "config/picture_port_win.h"
#include "st_api.h"
#include "bench_support.h"
#include "harness.h"
#include "render/clock_frames_win.h"
#include "render/dc_canvas_win.h"
#include "render/face_cache_win.h"
#include "render/face_compositor.h"
#include "render/face_tick.h"
#include "render/gdi_counted_win.h"
#include "render/gdi_text_win.h"
#include "render/system_locale_win.h"
#include "shell.h"

namespace {

// The defaults of the command line. An empty `config` means the default skin, and `leakFrames` is
// used only without --brief, which skips the long runs.
struct Options {
    int frames = 1000;
    int leakFrames = 10000;
    bool text = false;
    bool brief = false;
    std::string config;
};

// One second later, within the day.
tw::LocalTime Later(tw::LocalTime t) {
    // Carries at 60: 12:59:59 becomes 13:00:00. After 23:59:59 the hour returns to 0 while the
    // date and the weekday stay as they were.
    if (++t.second == 60) {
        t.second = 0;
        if (++t.minute == 60) {
            t.minute = 0;
            t.hour = (t.hour + 1) % 24;
        }
    }
    return t;
}

// Takes the place of UpdateLayeredWindow with the same signature. It reports success and does
// nothing, so a frame runs its usual course at no cost to the system's side.
BOOL WINAPI NoLayeredUpdate(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*,
                            DWORD) {
    return TRUE;
}

// The same for UpdateLayeredWindowIndirect, which takes its arguments in one structure; both
// entries are replaced, so neither way of updating reaches the system.
BOOL WINAPI NoIndirectUpdate(HWND, const UPDATELAYEREDWINDOWINFO*) {
    return TRUE;
}

// Sends the loader's messages to the console, where they cannot hold up a run as a message box
// would.
class QuietMessages final : public tw::MessagePort {
public:
    void ShowPluginMessage(const char* text) override { std::printf("message: %s\n", text); }
};

// The real time, used only for the loader's text sample. The measured frames run on a made-up
// clock that starts the same way each time.
tw::LocalTime Now() {
    SYSTEMTIME s;
    GetLocalTime(&s);
    return {s.wYear, s.wMonth, s.wDay, s.wDayOfWeek, s.wHour, s.wMinute, s.wSecond};
}

// A missing file and an empty one both come back as an empty string, so main needs a single test
// for the two.
std::string ReadFile(const std::string& path) {
    auto bytes = harness::ReadFileBytes(path);
    return bytes ? *bytes : std::string();
}

// `frames` must be the count that was given to Measure, as the totals are divided by it; the plain
// copy passes a hundred times the usual number for this reason.
void Report(const char* name, int frames, const bench::Run& run) {
    std::printf("%-34s %6d frames  CPU %7.3f ms/frame  wall %7.3f ms/frame  GDI made %5.2f freed "
                "%5.2f per frame\n",
                name, frames, 1000.0 * run.cpu / frames, 1000.0 * run.wall / frames,
                static_cast<double>(run.created) / frames,
                static_cast<double>(run.deleted) / frames);
}

// Live counts by kind, with brushes and pens under one counter. The brushes and the pen main makes
// straight from GDI do not pass through the ledger and so do not show here.
void ReportLedger(const char* when, const tw::GdiLedger& l) {
    std::printf("%s: live DCs %lld, bitmaps %lld, brushes and pens %lld, regions %lld\n", when,
                static_cast<long long>(l.contexts.Live()), static_cast<long long>(l.bitmaps.Live()),
                static_cast<long long>(l.tools.Live()), static_cast<long long>(l.regions.Live()));
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    // An option with a value takes the next argument whatever it is, so "--config --text" looks
    // for a file named --text. Unknown arguments are ignored.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            o.frames = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--leak-frames") == 0 && i + 1 < argc)
            o.leakFrames = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--text") == 0)
            o.text = true;
        else if (std::strcmp(argv[i], "--brief") == 0)
            o.brief = true;
        else if (std::strcmp(argv[i], "--config") == 0 && i + 1 < argc)
            o.config = argv[++i];
    }

    harness::TempDir dir;
    std::string config = ReadFile(
        o.config.empty() ? shell::ProgramFolder() + "Skins\\Default\\default-skin.cfg" : o.config);
    if (config.empty()) {
        std::printf("no skin configuration to load\n");
        return 1;
    }
    // Appended to the skin's own text, which therefore has to end in a newline. The calendar is
    // switched off so that the figures are the face's alone.
    config += "Clock Z-Order=1\nShow Build-in Calendar=0\nXPos=40\nYPos=40\n";
    if (o.text)
        config += "Show Text Time=1\nUser Time Format=hh*nn:ss\nTextOffsetY=24\n";
    harness::WriteTextFile(dir.File("Torvane.cfg"), config);
    CreateDirectoryA(dir.File("Plugins").c_str(), nullptr);
    shell::ShellOptions options;
    options.configPath = dir.File("Torvane.cfg");
    options.pluginsDir = dir.File("Plugins");
    shell::Shell* host = shell::CreateShell(options);
    if (host == nullptr) {
        std::printf("the shell could not start\n");
        return 1;
    }
    const tw::HostInfo& info = *shell::GetHostInfo(host);

    tw::GdiLedger ledger;
    tw::SystemLocale locale;
    auto c = std::make_unique<tw::ClockConfig>();
    auto skins = std::make_unique<tw::SkinSet>();
    auto alarms = std::make_unique<tw::AlarmList>();
    {
        // These ports serve the load only and end with the block; the configuration and the skins
        // it fills are used to the end of main.
        tw::HostConfigPort cfg(info.configSource);
        tw::HostFilePort files(info);
        tw::HostPicturePort pictures;
        tw::HostFontPort fonts;
        QuietMessages messages;
        tw::GdiTextRasterizer measure(ledger);
        tw::FaceTextSample sample{measure, locale, Now()};
        tw::LoadServices services{cfg,   messages, shell::GetHostSettings(host), files, pictures,
                                  fonts, &sample};
        tw::LoadClockConfig(*c, *skins, *alarms, services);
    }
    // With --brief the figures have to be a single line for the script that reads them, so the
    // other reports are held back, here and below.
    if (!o.brief)
        std::printf("face %dx%d, main picture kind %d, text time %s\n", c->clockWidth,
                    c->clockHeight, skins->main.kind, c->showTextTime ? "on" : "off");

    tw::RenderWin win;
    HMODULE user32 = GetModuleHandleA("user32.dll");
    win.updateLayered = reinterpret_cast<tw::UpdateLayeredWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(user32, "UpdateLayeredWindow")));
    win.updateIndirect = reinterpret_cast<tw::UpdateLayeredIndirectFunction>(
        reinterpret_cast<void*>(GetProcAddress(user32, "UpdateLayeredWindowIndirect")));
    // Made once and used by all the frames, so they add nothing to the objects made per frame.
    // They are deleted at the end of main.
    win.backgroundBrush = CreateSolidBrush(c->backgroundColor);
    win.borderBrush = CreateSolidBrush(c->borderColor);
    win.borderPen = CreatePen(PS_SOLID, 1, c->borderColor);
    // Copied after the brushes and the pen are set, so both hold the same handles, and these are
    // deleted once, through `win`.
    tw::RenderWin silent = win; // the same frames, without the system's update
    silent.updateLayered = NoLayeredUpdate;
    silent.updateIndirect = NoIndirectUpdate;
    tw::FaceState face;
    tw::StretchCache stretch;
    tw::FaceCache cache;
    tw::FaceCacheWin cacheWin;
    // Three ways to draw one face: `whole` has no cache, `partial` adds one, and `quiet` uses that
    // same cache but the silent update functions. All share one face state and one stretch cache.
    tw::ClockFrame whole{*c, *skins, c->faceGeometry, face, ledger, stretch, info, win};
    tw::ClockFrame partial = whole;
    partial.cache = &cache;
    partial.cacheWin = &cacheWin;
    tw::ClockFrame quiet{*c, *skins, c->faceGeometry, face, ledger, stretch, info, silent};
    quiet.cache = &cache;
    quiet.cacheWin = &cacheWin;

    HWND layered =
        bench::MakeWindow("FaceBenchmark", true, c->xPos, c->yPos, c->clockWidth, c->clockHeight);
    // Placed 40 pixels below the layered window: with a height of 100 that one spans 40 to 140 and
    // this one starts at 180, so neither hides the other.
    HWND region = bench::MakeWindow("FaceBenchmark", false, c->xPos, c->yPos + c->clockHeight + 40,
                                    c->clockWidth, c->clockHeight);
    tw::SetPictureRegion(ledger, region, skins->main, skins->main.kind == tw::kPictureAlpha);
    if (!o.brief)
        ReportLedger("after the start", ledger);

    // A Friday, weekday 5. The first tick shows 12:58:01 and the 120th 13:00:00. The clock is not
    // set back between runs, so each goes on where the last one stopped; 1000 frames are 16
    // minutes and 40 seconds.
    tw::LocalTime now{2026, 12, 18, 5, 12, 58, 0};
    // Moves the clock on by one second, hands the time to the three frames and then updates the
    // shared face state once. Every frame lambda calls it before drawing. The region's cached
    // frame is not in the list and takes the time itself.
    auto tick = [&] {
        now = Later(now);
        for (tw::ClockFrame* f : {&whole, &partial, &quiet})
            f->now = now;
        tw::FaceTick(face, *c, c->faceGeometry, now, locale, false);
    };
    // The cached frames and the whole ones share the canvas: a whole frame
    // leaves the cache's record of what is shown behind.
    auto layeredWhole = [&] {
        tick();
        tw::UpdateLayeredClock(whole, layered);
        tw::ForgetShownFace(cache);
    };
    auto layeredPartial = [&] {
        tick();
        tw::UpdateLayeredClock(partial, layered);
    };
    // The same work as layeredPartial up to the call into the system, so the difference between
    // the two runs is the price of the system's update.
    auto layeredQuiet = [&] {
        tick();
        tw::UpdateLayeredClock(quiet, layered);
    };
    HDC windowDc = GetDC(region);
    auto regionWhole = [&] {
        tick();
        tw::PaintClockFrame(whole, region, windowDc, false);
    };
    // A cache of its own, since a record of what one window shows cannot stand for the other
    // window as well.
    tw::FaceCache regionCache;
    tw::FaceCacheWin regionCacheWin;
    tw::ClockFrame regionFrame = whole;
    regionFrame.cache = &regionCache;
    regionFrame.cacheWin = &regionCacheWin;
    // The cached picture is brought up to date first and painted after. `changed` receives the
    // altered area but is not handed on to the paint.
    auto regionPartial = [&] {
        tick();
        RECT changed;
        regionFrame.now = now;
        tw::ComposeCachedFrame(regionFrame, region, false, changed);
        tw::PaintClockFrame(regionFrame, region, windowDc, false);
    };
    tw::MemorySurface surface, copy;
    tw::MakeSurface(ledger, surface, windowDc, c->clockWidth, c->clockHeight);
    tw::MakeSurface(ledger, copy, windowDc, c->clockWidth, c->clockHeight);
    // Composes the full face into memory with no cache and no output, which sets the cost of the
    // drawing apart from that of showing it.
    auto composeOnly = [&] {
        tick();
        tw::ComposeClockFace(whole, surface.dc, {0, 0, c->clockWidth, c->clockHeight}, false);
    };
    // Four bytes a pixel: a face of 200 by 100 has 80,000. The cast comes first so that the
    // product is worked out in size_t.
    const std::size_t faceBytes = static_cast<std::size_t>(c->clockWidth) * c->clockHeight * 4;
    auto plainCopy = [&] { std::memcpy(copy.bits, surface.bits, faceBytes); };
    // The same pixels moved by GDI instead of memcpy. Measure flushes at its end, so blits still
    // waiting in the batch are counted too.
    auto gdiCopy = [&] {
        BitBlt(copy.dc, 0, 0, c->clockWidth, c->clockHeight, surface.dc, 0, 0, SRCCOPY);
    };

    if (!o.brief) {
        const int n = 300;
        // The breakdown by kind of operation. The timing canvas flushes GDI after each call, which
        // slows the whole, so these frames are kept out of the runs reported later.
        tw::DcCanvas dcCanvas(surface.dc, ledger, info.stretchContext, &skins->kerningCopy,
                              &stretch);
        bench::TimingCanvas timing(dcCanvas);
        tw::GdiTextRasterizer text(ledger);
        tw::FaceScene scene{*c,    *skins, c->faceGeometry, {0, 0, c->clockWidth, c->clockHeight},
                            false, false};
        for (int i = 0; i < n; ++i) {
            tick();
            tw::ComposeFace(timing, text, scene, face);
        }
        std::printf("canvas operations of one composition:\n");
        timing.Print(n);
    }

    // Warm up: the first frames make the host's stretch copies and the kept pictures.
    for (int i = 0; i < 20; ++i) {
        layeredWhole();
        layeredPartial();
        regionWhole();
        regionPartial();
    }
    // A copy is far shorter than the thread clock's step: its wall time, over many.
    const bench::Run copyRun = bench::Measure(o.frames * 100, ledger, plainCopy);
    const bench::Run bitBltRun = bench::Measure(o.frames, ledger, gdiCopy);
    const bench::Run composeRun = bench::Measure(o.frames, ledger, composeOnly);
    const bench::Run tickRun = bench::Measure(o.frames, ledger, tick);
    // Only asks whether an update region exists. It validates nothing, and FALSE keeps the
    // background from being erased.
    auto validateOnly = [&] { GetUpdateRect(layered, nullptr, FALSE); };
    const bench::Run validateRun = bench::Measure(o.frames, ledger, validateOnly);
    auto backdropOnly = [&] {
        RECT client = {0, 0, c->clockWidth, c->clockHeight};
        RECT onScreen = {};
        GetWindowRect(region, &onScreen);
        RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        // Draws the host's backdrop into memory. The last argument is 4, plus 1 if flag B is set,
        // plus 2 if flag A is clear: both at 0 give 6, both set give 5.
        DrawSkin(surface.dc, surface.dc, &client, &onScreen, &screen, info.backdropPicture,
                 info.backdropParam,
                 4 + (info.backdropFlagB != 0 ? 1 : 0) + (info.backdropFlagA == 0 ? 2 : 0));
    };
    const bench::Run backdropRun = bench::Measure(o.frames, ledger, backdropOnly);
    const bench::Run wholeRun = bench::Measure(o.frames, ledger, layeredWhole);
    // The run of partial frames starts with no record of what is shown; that touches its first
    // frame, one in 1000 at the default count.
    tw::ForgetShownFace(cache);
    const bench::Run partialRun = bench::Measure(o.frames, ledger, layeredPartial);
    const bench::Run quietRun = bench::Measure(o.frames, ledger, layeredQuiet);
    const bench::Run regionWholeRun = bench::Measure(o.frames, ledger, regionWhole);
    const bench::Run regionPartialRun = bench::Measure(o.frames, ledger, regionPartial);
    // CPU time only. The two copies are reported by wall time instead, being too short for the
    // thread clock.
    auto ms = [&](const bench::Run& r, int frames) { return 1000.0 * r.cpu / frames; };

    // The last figure averages both cached paths: 500 objects made on the layered path and 1500 on
    // the region path, over 1000 frames each, give 1.00.
    if (o.brief) {
        // frame_ms plugin_ms copy_ms whole_ms region_ms region_whole_ms gdi_per_frame
        std::printf(
            "face %dx%d frame_ms %.4f plugin_ms %.4f copy_ms %.5f bitblt_ms %.4f "
            "whole_ms %.4f region_ms %.4f region_whole_ms %.4f gdi_per_frame %.2f\n",
            c->clockWidth, c->clockHeight, ms(partialRun, o.frames), ms(quietRun, o.frames),
            1000.0 * copyRun.wall / (o.frames * 100.0), 1000.0 * bitBltRun.wall / o.frames,
            ms(wholeRun, o.frames), ms(regionPartialRun, o.frames), ms(regionWholeRun, o.frames),
            static_cast<double>(partialRun.created + regionPartialRun.created) / (2.0 * o.frames));
    } else {
        Report("plain copy of the face's pixels", o.frames * 100, copyRun);
        Report("BitBlt of the face", o.frames, bitBltRun);
        Report("tick + compose (memory)", o.frames, composeRun);
        Report("tick alone", o.frames, tickRun);
        Report("asking for an update region", o.frames, validateRun);
        Report("host backdrop (DrawSkin) alone", o.frames, backdropRun);
        Report("layered, whole frame", o.frames, wholeRun);
        Report("layered, what changed", o.frames, partialRun);
        Report("layered, what changed, no update", o.frames, quietRun);
        Report("region, whole paint", o.frames, regionWholeRun);
        Report("region, what changed", o.frames, regionPartialRun);

        // A copy by value, which keeps the counts as they stand here while the long runs go on
        // adding to `ledger`.
        tw::GdiLedger before = ledger;
        // At the default 10,000 frames each long run covers 2 hours, 46 minutes and 40 seconds of
        // the clock, so the hour turns in both.
        bench::Run leakLayered = bench::Measure(o.leakFrames, ledger, layeredPartial);
        bench::Run leakRegion = bench::Measure(o.leakFrames, ledger, regionPartial);
        Report("layered, long run", o.leakFrames, leakLayered);
        Report("region, long run", o.leakFrames, leakRegion);
        // The caches are warm by now, so a second number well above the first means that frames
        // keep objects they made.
        std::printf("live objects before the long runs %lld, after %lld\n",
                    static_cast<long long>(before.Created() - before.Deleted()),
                    static_cast<long long>(ledger.Created() - ledger.Deleted()));
    }
    // The surfaces and both caches go back through the ledger before the last report, so what it
    // still shows as live is something else.
    tw::FreeSurface(ledger, surface);
    tw::FreeSurface(ledger, copy);
    tw::FreeFaceCache(ledger, cacheWin);
    tw::FreeFaceCache(ledger, regionCacheWin);
    ReleaseDC(region, windowDc);
    if (!o.brief)
        ReportLedger("at the end", ledger);

    // Takes no ledger, so its place after the report changes no figure. It comes before the shell
    // is destroyed, because the stretch copies are the host's.
    tw::ReleaseStretchCache(stretch);
    DestroyWindow(layered);
    DestroyWindow(region);
    DeleteObject(win.backgroundBrush);
    DeleteObject(win.borderBrush);
    DeleteObject(win.borderPen);
    shell::DestroyShell(host);
    return 0;
}
