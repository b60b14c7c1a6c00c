// Figures for the calendar under Wine: CPU time per redraw of the default
// skin's calendar, DrawCalendar alone into memory and with each output path
// (the layered update, the region window's paint over the desktop backdrop),
// where the time goes (pictures or texts), and the GDI objects each redraw
// makes and frees.
//
//   calendar_benchmark [--frames N]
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
#include "calendar/calendar_drawing.h"
#include "calendar/calendar_names.h"
#include "calendar/calendar_output_win.h"
#include "calendar/calendar_state.h"
#include "calendar/month_grid.h"
#include "hub/config_loader.h"
#include "config/config_port_win.h"
#include "config/file_port_win.h"
#include "config/font_port_win.h"
#include "config/picture_port_win.h"
#include "bench_support.h"
#include "harness.h"
#include "render/clock_frames_win.h"
#include "render/dc_canvas_win.h"
#include "render/gdi_counted_win.h"
#include "render/gdi_text_win.h"
#include "render/system_locale_win.h"
#include "shell.h"

namespace {

// Prints what the loader has to say on the console, so no message box waits for a click in the
// middle of a run.
class QuietMessages final : public tw::MessagePort {
public:
    void ShowPluginMessage(const char* text) override { std::printf("message: %s\n", text); }
};

// The fields go in by position, with the weekday between the day and the hour, Sunday being 0.
// Milliseconds are dropped.
tw::LocalTime Now() {
    SYSTEMTIME s;
    GetLocalTime(&s);
    return {s.wYear, s.wMonth, s.wDay, s.wDayOfWeek, s.wHour, s.wMinute, s.wSecond};
}

// Divides the totals of a run by `frames`, which must be the count given to Measure and not zero:
// 0.6 s of CPU over 300 redraws prints as 2.000 ms each.
void Report(const char* name, int frames, const bench::Run& run) {
    std::printf("%-36s %5d redraws  CPU %7.3f ms each  wall %7.3f ms each  GDI made %5.2f freed "
                "%5.2f each\n",
                name, frames, 1000.0 * run.cpu / frames, 1000.0 * run.wall / frames,
                double(run.created) / frames, double(run.deleted) / frames);
}

} // namespace

int main(int argc, char** argv) {
    int frames = 300;
    for (int i = 1; i < argc; ++i) {
        // A text that is no number reads as 0 and is raised to 1, so the divisions by `frames`
        // below hold. A last "--frames" with no value after it is passed over and 300 stays.
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
    }

    harness::TempDir dir;
    const auto skin =
        harness::ReadFileBytes(shell::ProgramFolder() + "Skins\\Default\\default-skin.cfg");
    if (!skin) {
        std::printf("no Skins\\Default\\default-skin.cfg beside the program\n");
        return 1;
    }
    // The added keys follow the skin's text directly, so that text has to end in a newline for the
    // first key to get a line of its own.
    harness::WriteTextFile(dir.File("Torvane.cfg"),
                           *skin + "Clock Z-Order=1\nShow Build-in Calendar=3\n"
                                   "Calendar XPos=40\nCalendar YPos=40\n");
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

    // One ledger goes to everything here that draws or measures, so the made and freed columns are
    // differences of its two counts.
    tw::GdiLedger ledger;
    tw::SystemLocale locale;
    auto c = std::make_unique<tw::ClockConfig>();
    auto skins = std::make_unique<tw::SkinSet>();
    auto alarms = std::make_unique<tw::AlarmList>();
    {
        // The ports and the text sample are needed for the load alone and end with this block.
        // What the load fills, `c`, `skins` and `alarms`, is declared outside and lives on.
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
    const tw::HostPicture& background = skins->calendarBackground;
    // The background's size becomes the size of both windows and of the memory surface, so without
    // a width there is nothing to measure.
    if (c->showCalendar == 0 || background.width <= 0) {
        std::printf("the skin has no calendar\n");
        shell::DestroyShell(host);
        return 1;
    }
    std::printf("calendar %dx%d\n", background.width, background.height);

    // Read once, so a run that passes midnight keeps the same day throughout.
    const tw::LocalTime today = Now();
    tw::CalendarState calendar;
    // The names come first: the grid is built from their list of months.
    calendar.names = tw::BuildCalendarNames(locale, c->weekStartAt, c->daysOfWeekShow);
    calendar.grid = tw::BuildMonthGrid(today, c->weekStartAt, calendar.names.months);
    // Every redraw shows another month, as the wheel does.
    auto nextMonth = [&](int i) {
        // Index 0 gives month 1, 11 gives 12 and 12 gives 1 again. Measure counts from 0 in each
        // run, so the three outputs are timed over the same months, 25 times each at 300 frames.
        calendar.grid = tw::ShowMonth(1 + i % 12, today, c->weekStartAt, calendar.names.months);
    };

    tw::RenderWin win;
    // Looked up at run time, null if user32 does not export it. The step through void* keeps the
    // compiler from warning about a cast between function types.
    win.updateLayered = reinterpret_cast<tw::UpdateLayeredWindowFunction>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("user32.dll"), "UpdateLayeredWindow")));
    tw::CalendarFrame frame{*c, *skins, calendar, ledger, info, win};
    HWND layered =
        bench::MakeWindow("CalendarBenchmark", true, 40, 40, background.width, background.height);
    // Starts 40 pixels right of the layered window's edge, so neither covers the other: with a
    // width of 200 the first spans 40 to 240 and this one begins at 280.
    HWND region = bench::MakeWindow("CalendarBenchmark", false, 80 + background.width, 40,
                                    background.width, background.height);
    tw::CalendarWindowState layeredState, regionState;
    // Each window has a state of its own and is shaped for its one output path before the first
    // redraw.
    tw::ShapeCalendar(layeredState, layered, frame, tw::OutputPath::Layered);
    tw::ShapeCalendar(regionState, region, frame, tw::OutputPath::Region);

    HDC windowDc = GetDC(region);
    tw::MemorySurface surface;
    tw::MakeSurface(ledger, surface, windowDc, background.width, background.height);
    // Draws into memory and touches neither window. The canvas and the rasteriser are made anew
    // for each redraw, so what they cost is part of the figure.
    auto drawOnly = [&](int i) {
        nextMonth(i);
        tw::DcCanvas canvas(surface.dc, ledger, info.stretchContext, nullptr);
        tw::GdiTextRasterizer text(ledger);
        tw::CalendarScene scene{*c, *skins, calendar.grid, calendar.names.weekdays, false};
        tw::DrawCalendar(canvas, text, scene);
    };
    auto layeredRedraw = [&](int i) {
        nextMonth(i);
        tw::RedrawCalendar(layeredState, layered, false, frame);
    };
    // Paints straight to the window's DC, so no message loop or invalidation is needed to bring a
    // redraw about.
    auto regionRedraw = [&](int i) {
        nextMonth(i);
        tw::PaintCalendar(regionState, region, windowDc, frame);
    };

    {
        // TimingCanvas flushes GDI after every operation to charge it to its kind. That adds time
        // of its own, so this breakdown is kept apart from the runs reported below.
        tw::DcCanvas dcCanvas(surface.dc, ledger, info.stretchContext, nullptr);
        bench::TimingCanvas timing(dcCanvas);
        tw::GdiTextRasterizer text(ledger);
        const double start = bench::WallSeconds();
        for (int i = 0; i < frames; ++i) {
            nextMonth(i);
            tw::CalendarScene scene{*c, *skins, calendar.grid, calendar.names.weekdays, false};
            tw::DrawCalendar(timing, text, scene);
        }
        // The rest is what remains after pictures and texts are taken off, so it also holds
        // nextMonth and the reading of the clock: 3.0 ms with 1.0 and 0.5 taken off leaves 1.5.
        const double all = bench::WallSeconds() - start;
        const double pictures = timing.DrawingSeconds(),
                     texts = timing.Seconds(bench::TimingCanvas::kTextPixels);
        std::printf("one DrawCalendar, wall: %.3f ms; pictures %.1f calls %.3f ms; text pixels "
                    "%.1f calls %.3f ms; the rest (rasterising the texts, the 3x3 filter) %.3f "
                    "ms\n",
                    1000 * all / frames, double(timing.DrawingCount()) / frames,
                    1000 * pictures / frames,
                    double(timing.Count(bench::TimingCanvas::kTextPixels)) / frames,
                    1000 * texts / frames, 1000 * (all - pictures - texts) / frames);
    }
    // Twelve rounds show each month once in both windows, so work done only the first time falls
    // outside the measured runs.
    for (int i = 0; i < 12; ++i) { // warm up
        layeredRedraw(i);
        regionRedraw(i);
    }
    Report("DrawCalendar (memory)", frames, bench::Measure(frames, ledger, drawOnly));
    Report("DrawCalendar + layered output", frames, bench::Measure(frames, ledger, layeredRedraw));
    Report("backdrop + DrawCalendar + region paint", frames,
           bench::Measure(frames, ledger, regionRedraw));

    // Freed through the ledger and before the line below, so the surface does not count as live
    // there.
    tw::FreeSurface(ledger, surface);
    ReleaseDC(region, windowDc);
    DestroyWindow(layered);
    DestroyWindow(region);
    // The ledger has counted since before the load, so this covers the whole program and not one
    // run.
    std::printf("live GDI objects of ours at the end: %lld\n",
                static_cast<long long>(ledger.Created() - ledger.Deleted()));
    shell::DestroyShell(host);
    return 0;
}
