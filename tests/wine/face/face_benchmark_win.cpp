// Figures for the clock face under Wine: CPU time per frame of the default
// skin on the layered and the region path (the tick, the composition and
// the output), and the GDI objects each frame makes and frees.
//
//   face_benchmark [--frames N] [--leak-frames N] [--text]
//
// Runs in the stand-in shell's process with the shell's HostInfo, loads
// Skins\Default\default-skin.cfg beside the program with the plugin's own
// loader, and draws into two windows of its own. Not a test: it prints.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "alarms/alarm.h"
#include "config/config_loader.h"
#include "config/config_port_win.h"
#include "config/file_port_win.h"
#include "config/font_port_win.h"
#include "config/picture_port_win.h"
#include "st_api.h"
#include "harness.h"
#include "render/clock_frames_win.h"
#include "render/dc_canvas_win.h"
#include "render/face_compositor.h"
#include "render/face_tick.h"
#include "render/gdi_counted_win.h"
#include "render/gdi_text_win.h"
#include "render/system_locale_win.h"
#include "shell.h"

namespace {

struct Options {
    int frames = 1000;
    int leakFrames = 10000;
    bool text = false;
};

// Sends the loader's messages to the output, where they can't hold up the run.
class QuietMessages final : public tw::MessagePort {
public:
    void ShowPluginMessage(const char* text) override { std::printf("message: %s\n", text); }
};

tw::LocalTime Now() {
    SYSTEMTIME s;
    GetLocalTime(&s);
    // Filled by position: the weekday, where 0 is Sunday, stands between the day and the hour.
    return {s.wYear, s.wMonth, s.wDay, s.wDayOfWeek, s.wHour, s.wMinute, s.wSecond};
}

// Kernel and user time of the calling thread alone, so work done in other threads or processes
// does not show here and appears in the wall time at most. The counts are in units of 100 ns:
// 25,000,000 of them make 2.5 seconds.
double ThreadCpuSeconds() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) {
        ULARGE_INTEGER v;
        v.LowPart = t.dwLowDateTime;
        v.HighPart = t.dwHighDateTime;
        return static_cast<double>(v.QuadPart) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

// The counter has no meaningful zero point; use differences between two calls.
double WallSeconds() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::string ReadFile(const std::string& path) {
    auto bytes = harness::ReadFileBytes(path);
    // A file that can't be read gives an empty string, which main treats as a missing skin.
    return bytes ? *bytes : std::string();
}

HWND MakeWindow(bool layered, int x, int y, int width, int height) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "FaceBenchmark";
    // The second call finds the class already registered and fails, which does no harm: the window
    // is then made from the first registration.
    RegisterClassA(&wc);
    DWORD ex = WS_EX_TOOLWINDOW | (layered ? WS_EX_LAYERED : 0);
    HWND window = CreateWindowExA(ex, "FaceBenchmark", nullptr, WS_POPUP, x, y, width, height,
                                  nullptr, nullptr, wc.hInstance, nullptr);
    // Shown without activation, so the focus stays where it was.
    ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

// Where a composition spends its time: every canvas operation timed by kind.
class TimingCanvas final : public tw::Canvas {
public:
    // Keeps a reference, so the wrapped canvas must outlive this one.
    explicit TimingCanvas(tw::Canvas& inner) : inner_(inner) {}
    void DrawPicture(const tw::HostPicture& p, int x, int y) override {
        Time(0, [&] { inner_.DrawPicture(p, x, y); });
    }
    void DrawPictureCell(const tw::HostPicture& p, int x, int y, int cell, int w) override {
        Time(1, [&] { inner_.DrawPictureCell(p, x, y, cell, w); });
    }
    void DrawStretched(const tw::HostPicture& p, int x, int y, int w, int h) override {
        Time(2, [&] { inner_.DrawStretched(p, x, y, w, h); });
    }
    void Rectangle(const tw::HostRect& r, std::uint32_t fill, std::uint32_t outline) override {
        // Shares kind 3 with FillRect, so the two are counted and reported together as
        // "rectangle".
        Time(3, [&] { inner_.Rectangle(r, fill, outline); });
    }
    void FillRect(const tw::HostRect& r, std::uint32_t colour) override {
        Time(3, [&] { inner_.FillRect(r, colour); });
    }
    void DrawAlphaPixels(const tw::Pixel* p, int w, int h, int x, int y) override {
        Time(4, [&] { inner_.DrawAlphaPixels(p, w, h, x, y); });
    }
    void Print(int frames) const {
        // Indexed by the kind numbers passed to Time; the names, both arrays and the loop limit
        // must change together.
        const char* names[] = {"picture", "cell", "stretched", "rectangle", "text pixels"};
        for (int i = 0; i < 5; ++i) {
            // Skips kinds that were not used, which also avoids dividing by a zero count. With 600
            // calls taking 0.03 s over 300 frames, the line shows 2.0 calls/frame and 50.0 us
            // each.
            if (count_[i] > 0)
                std::printf("  %-12s %5.1f calls/frame %7.1f us each\n", names[i],
                            double(count_[i]) / frames, 1e6 * seconds_[i] / double(count_[i]));
        }
    }

private:
    template <typename F>
    void Time(int kind, F&& f) {
        LARGE_INTEGER a, b, q;
        QueryPerformanceCounter(&a);
        f();
        // GDI may queue calls and return early. Flushing before the second reading charges the
        // queued work to this operation and not to a later one.
        GdiFlush();
        QueryPerformanceCounter(&b);
        QueryPerformanceFrequency(&q);
        seconds_[kind] += double(b.QuadPart - a.QuadPart) / double(q.QuadPart);
        ++count_[kind];
    }
    tw::Canvas& inner_;
    double seconds_[5] = {};
    long count_[5] = {};
};

struct Run {
    double cpu = 0;
    double wall = 0;
    std::uint64_t created = 0;
    std::uint64_t deleted = 0;
};

// Runs the frame function and returns totals, not averages. The ledger is read before and after,
// so objects made earlier do not count, and the flush comes before the clocks are read so that
// queued drawing is included.
template <typename Frame>
Run Measure(int frames, tw::GdiLedger& ledger, Frame&& frame) {
    Run run;
    const std::uint64_t created = ledger.Created();
    const std::uint64_t deleted = ledger.Deleted();
    const double cpu = ThreadCpuSeconds();
    const double wall = WallSeconds();
    for (int i = 0; i < frames; ++i)
        frame();
    GdiFlush();
    run.cpu = ThreadCpuSeconds() - cpu;
    run.wall = WallSeconds() - wall;
    run.created = ledger.Created() - created;
    run.deleted = ledger.Deleted() - deleted;
    return run;
}

// Turns the totals into figures per frame: 1.5 s of CPU time over 1000 frames prints as 1.500 ms.
// Equal numbers for made and freed mean that the run gave back as many GDI objects as it took.
void Report(const char* name, int frames, const Run& run) {
    std::printf("%-34s %6d frames  CPU %7.3f ms/frame  wall %7.3f ms/frame  GDI made %5.2f freed "
                "%5.2f per frame\n",
                name, frames, 1000.0 * run.cpu / frames, 1000.0 * run.wall / frames,
                static_cast<double>(run.created) / frames,
                static_cast<double>(run.deleted) / frames);
}

void ReportLedger(const char* when, const tw::GdiLedger& l) {
    std::printf("%s: live DCs %lld, bitmaps %lld, brushes and pens %lld, regions %lld\n", when,
                static_cast<long long>(l.contexts.Live()), static_cast<long long>(l.bitmaps.Live()),
                static_cast<long long>(l.tools.Live()), static_cast<long long>(l.regions.Live()));
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        // An option that needs a number is ignored when it comes last with nothing after it.
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            o.frames = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--leak-frames") == 0 && i + 1 < argc)
            o.leakFrames = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--text") == 0)
            o.text = true;
    }

    harness::TempDir dir;
    std::string config = ReadFile(shell::ProgramFolder() + "Skins\\Default\\default-skin.cfg");
    if (config.empty()) {
        std::printf("no Skins\\Default\\default-skin.cfg beside the program\n");
        return 1;
    }
    // Added at the end of the text, so these lines fall into whichever section the skin file ends
    // with.
    config += "Clock Z-Order=1\nShow Build-in Calendar=0\nXPos=40\nYPos=40\n";
    if (o.text)
        config += "Show Text Time=1\nUser Time Format=hh*nn:ss\nTextOffsetY=24\n";
    // The shell gets a copy in the scratch folder, and the skin file beside the program stays as
    // it was.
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
    // A reference into the shell's own data, used by the frames below, so the shell has to be
    // destroyed after the last of them.
    const tw::HostInfo& info = *shell::GetHostInfo(host);

    tw::GdiLedger ledger;
    tw::SystemLocale locale;
    auto c = std::make_unique<tw::ClockConfig>();
    auto skins = std::make_unique<tw::SkinSet>();
    auto alarms = std::make_unique<tw::AlarmList>();
    {
        // The ports and services are needed just for loading and end with this block; the
        // configuration, skins and alarms they fill live on until main returns.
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
    std::printf("face %dx%d, main picture kind %d, text time %s\n", c->clockWidth, c->clockHeight,
                skins->main.kind, c->showTextTime ? "on" : "off");

    tw::RenderWin win;
    // Looked up at run time in user32.dll, which is already loaded, so the module needs no
    // freeing. The cast passes through void* because the two function pointer types differ.
    win.updateLayered = reinterpret_cast<tw::UpdateLayeredWindowFunction>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("user32.dll"), "UpdateLayeredWindow")));
    // These three objects are created directly and not through the ledger, so they are missing
    // from its figures and are deleted by hand at the end.
    win.backgroundBrush = CreateSolidBrush(c->backgroundColor);
    win.borderBrush = CreateSolidBrush(c->borderColor);
    win.borderPen = CreatePen(PS_SOLID, 1, c->borderColor);
    tw::FaceState face;
    tw::StretchCache stretch;
    tw::ClockFrame frame{*c, *skins, c->faceGeometry, face, ledger, stretch, info, win};

    HWND layered = MakeWindow(true, c->xPos, c->yPos, c->clockWidth, c->clockHeight);
    HWND region = MakeWindow(false, c->xPos, c->yPos + 120, c->clockWidth, c->clockHeight);
    tw::SetPictureRegion(ledger, region, skins->main, skins->main.kind == tw::kPictureAlpha);
    ReportLedger("after the start", ledger);

    // Shared by all the frame functions below, so they pay the same cost for it. The time is read
    // anew for each frame, and the face changes as the real seconds pass during a run.
    auto tick = [&] {
        frame.now = Now();
        tw::FaceTick(face, *c, c->faceGeometry, frame.now, locale, false);
    };
    auto layeredFrame = [&] {
        tick();
        tw::UpdateLayeredClock(frame, layered);
    };
    // One window DC serves all the region frames and is released after the last one, so getting it
    // is not part of a frame's cost.
    HDC windowDc = GetDC(region);
    auto regionFrame = [&] {
        tick();
        tw::PaintClockFrame(frame, region, windowDc, false);
    };
    tw::MemorySurface surface;
    // Composing into memory leaves the output step out. The layered and region figures minus this
    // one give roughly what their output costs.
    tw::MakeSurface(ledger, surface, windowDc, c->clockWidth, c->clockHeight);
    auto composeOnly = [&] {
        tick();
        tw::ComposeClockFace(frame, surface.dc, {0, 0, c->clockWidth, c->clockHeight}, false);
    };

    {
        // A separate pass, because the timing canvas flushes GDI after each operation and would
        // slow the frames measured later.
        const int n = 300;
        tw::DcCanvas dcCanvas(surface.dc, ledger, info.stretchContext, &skins->kerningCopy,
                              &stretch);
        TimingCanvas timing(dcCanvas);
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

    // Warm up: the first frames make the host's stretch copies.
    for (int i = 0; i < 20; ++i) {
        layeredFrame();
        regionFrame();
    }
    Report("tick + compose (memory)", o.frames, Measure(o.frames, ledger, composeOnly));
    // The host's desktop backdrop behind the region window, alone.
    auto backdropOnly = [&] {
        RECT client = {0, 0, c->clockWidth, c->clockHeight};
        RECT onScreen = {};
        GetWindowRect(region, &onScreen);
        RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        // The last argument is 4, plus 1 when backdropFlagB is set, plus 2 when backdropFlagA is
        // zero. With B set and A zero it is 7; with B zero and A set it is 4.
        DrawSkin(surface.dc, surface.dc, &client, &onScreen, &screen, info.backdropPicture,
                 info.backdropParam,
                 4 + (info.backdropFlagB != 0 ? 1 : 0) + (info.backdropFlagA == 0 ? 2 : 0));
    };
    Report("host backdrop (DrawSkin) alone", o.frames, Measure(o.frames, ledger, backdropOnly));
    Report("tick + compose + layered output", o.frames, Measure(o.frames, ledger, layeredFrame));
    Report("tick + compose + region paint", o.frames, Measure(o.frames, ledger, regionFrame));

    // A copy, not a reference: the ledger goes on counting, and the live total from before the
    // long runs is needed afterwards.
    tw::GdiLedger before = ledger;
    Run leakLayered = Measure(o.leakFrames, ledger, layeredFrame);
    Run leakRegion = Measure(o.leakFrames, ledger, regionFrame);
    Report("layered, long run", o.leakFrames, leakLayered);
    Report("region, long run", o.leakFrames, leakRegion);
    // Live objects are those made minus those freed. The memory surface is in both totals, so a
    // rise between them comes from the frames, over leakFrames rounds on each of the two paths.
    std::printf("live objects before the long runs %lld, after %lld\n",
                static_cast<long long>(before.Created() - before.Deleted()),
                static_cast<long long>(ledger.Created() - ledger.Deleted()));
    // Freed through the ledger and before its last report, so the surface no longer appears among
    // the live objects there.
    tw::FreeSurface(ledger, surface);
    ReleaseDC(region, windowDc);
    ReportLedger("at the end", ledger);

    // The cached stretch copies are used by the frames, so they are released after the last one
    // and while the shell still exists.
    tw::ReleaseStretchCache(stretch);
    DestroyWindow(layered);
    DestroyWindow(region);
    DeleteObject(win.backgroundBrush);
    DeleteObject(win.borderBrush);
    DeleteObject(win.borderPen);
    shell::DestroyShell(host);
    return 0;
}
