// Calendar frames that redo only what changed leave the calendar exactly as
// frames drawn whole: the default skin's calendar loaded twice, one drawn
// each way, across month changes and date changes (the marked day moving on,
// the last of a month into the first of the next), on the layered path side
// by side on the screen, and on the painted path over the same backdrop. The
// pixels are compared byte for byte, and the kept frames make no GDI object.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "alarms/alarm.h"
#include "calendar/calendar_drawing.h"
#include "calendar/calendar_frames_win.h"
#include "calendar/calendar_names.h"
#include "calendar/calendar_output_win.h"
#include "calendar/month_grid.h"
#include "hub/config_loader.h"
#include "config/config_port_win.h"
#include "config/file_port_win.h"
#include "config/font_port_win.h"
#include "config/picture_port_win.h"
#include "plugin_shell.h"
#include "render/clock_frames_win.h"
#include "render/dc_canvas_win.h"
#include "render/gdi_text_win.h"
#include "render/system_locale_win.h"

namespace caltest {
namespace {

class Silent final : public tw::MessagePort {
public:
    void ShowPluginMessage(const char*) override {}
};

// One calendar: its own configuration, pictures and month, drawn by the plugin's adapters.
struct Calendar {
    std::unique_ptr<tw::ClockConfig> config = std::make_unique<tw::ClockConfig>();
    std::unique_ptr<tw::SkinSet> skins = std::make_unique<tw::SkinSet>();
    std::unique_ptr<tw::AlarmList> alarms = std::make_unique<tw::AlarmList>();
    tw::GdiLedger ledger;
    tw::CalendarState state;
    tw::CalendarWindowState window;
    tw::FaceCache cache;
    tw::CalendarCacheWin kept;
    tw::TextScratch text;
    tw::RenderWin win;
    HWND handle = nullptr;

    ~Calendar() {
        tw::FreeCalendarCache(ledger, kept);
        tw::FreeTextScratch(ledger, text);
        if (handle != nullptr)
            DestroyWindow(handle);
    }

    tw::CalendarFrame Frame(const tw::HostInfo& host, bool partial) {
        tw::CalendarFrame f{*config, *skins, state, ledger, host, win};
        if (partial) {
            f.cache = &cache;
            f.cacheWin = &kept;
            f.text = &text;
        }
        return f;
    }
};

long g_partialUpdates = 0;
long g_dirtyArea = 0;
tw::UpdateLayeredIndirectFunction g_indirect = nullptr;

BOOL WINAPI CountingIndirect(HWND window, const UPDATELAYEREDWINDOWINFO* info) {
    if (info->prcDirty != nullptr) {
        ++g_partialUpdates;
        g_dirtyArea += (info->prcDirty->right - info->prcDirty->left) *
                       (info->prcDirty->bottom - info->prcDirty->top);
    }
    return g_indirect(window, info);
}

LRESULT CALLBACK QuietWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        ValidateRect(window, nullptr);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeWindow(bool layered, int x, int y, int width, int height) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = QuietWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CalendarPartialTest";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | (layered ? WS_EX_LAYERED : 0),
                                  "CalendarPartialTest", nullptr, WS_POPUP, x, y, width, height,
                                  nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

bool Load(Calendar& cal, shell::Shell* host, tw::LocalePort& locale) {
    const tw::HostInfo& info = *shell::GetHostInfo(host);
    tw::HostConfigPort cfg(info.configSource);
    tw::HostFilePort files(info);
    tw::HostPicturePort pictures;
    tw::HostFontPort fonts;
    Silent messages;
    tw::GdiTextRasterizer measure(cal.ledger);
    tw::FaceTextSample sample{measure, locale, {2026, 1, 10, 6, 12, 0, 0}};
    tw::LoadServices services{cfg,   messages, shell::GetHostSettings(host), files, pictures,
                              fonts, &sample};
    tw::LoadClockConfig(*cal.config, *cal.skins, *cal.alarms, services);
    HMODULE user32 = GetModuleHandleA("user32.dll");
    cal.win.updateLayered = reinterpret_cast<tw::UpdateLayeredWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(user32, "UpdateLayeredWindow")));
    g_indirect = reinterpret_cast<tw::UpdateLayeredIndirectFunction>(
        reinterpret_cast<void*>(GetProcAddress(user32, "UpdateLayeredWindowIndirect")));
    cal.win.updateIndirect = g_indirect != nullptr ? CountingIndirect : nullptr;
    cal.state.names =
        tw::BuildCalendarNames(locale, cal.config->weekStartAt, cal.config->daysOfWeekShow);
    return cal.skins->calendarBackground.bits != nullptr && cal.config->showCalendar != 0;
}

// What the calendar shows at each step: a date (a change of date), or a
// month of the date's year (the wheel, the menu).
struct Step {
    tw::LocalTime date;
    int month = 0; // 0: the date's own month, marked on its day
    std::string Name() const {
        return std::to_string(date.year) + "-" + std::to_string(date.month) + "-" +
               std::to_string(date.day) + (month != 0 ? " showing " + std::to_string(month) : "");
    }
};

std::vector<Step> Steps() {
    std::vector<Step> steps;
    const tw::LocalTime jan10{2026, 1, 10, 6, 12, 0, 0};
    // Month changes, forth and back, a jump and back to today.
    for (int m : {1, 2, 3, 4, 5, 12, 11, 6, 1, 9, 1})
        steps.push_back({jan10, m});
    // Date changes through January's end into February and March.
    for (int day = 10; day <= 31; ++day)
        steps.push_back({{2026, 1, day, 0, 0, 0, 0}, 0});
    for (int day = 1; day <= 28; day += 3)
        steps.push_back({{2026, 2, day, 0, 0, 0, 0}, 0});
    steps.push_back({{2026, 3, 1, 0, 0, 0, 0}, 0});
    steps.push_back({{2026, 3, 31, 0, 0, 0, 0}, 4}); // the 31st showing April marks the 30th
    return steps;
}

void Show(Calendar& cal, const Step& step) {
    const int weekStart = cal.config->weekStartAt;
    cal.state.grid = step.month == 0
                         ? tw::BuildMonthGrid(step.date, weekStart, cal.state.names.months)
                         : tw::ShowMonth(step.month, step.date, weekStart, cal.state.names.months);
}

std::vector<std::uint32_t> Pixels(const void* bits, int width, int height) {
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    return {p, p + static_cast<std::size_t>(width) * height};
}

// The first pixel where the two differ, -1 when none does.
long FirstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size())
        return 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return static_cast<long>(i);
    }
    return -1;
}

std::vector<COLORREF> Screen(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return harness::ReadScreen(r).pixels;
}

bool SameOnScreen(HWND a, HWND b) {
    return harness::PumpUntil([&] { return Screen(a) == Screen(b); }, 3000);
}

struct Session {
    harness::HostFolder folder;
    harness::PluginShell shell;
    explicit Session(const std::string& zOrder)
        : folder(harness::DefaultSkinConfig(
              {"Clock Z-Order=1", "Show Build-in Calendar=3", "Calendar Z-Order=" + zOrder})),
          shell(folder) {}
};

TEST(PartialCalendarFrames, LayeredLeaveTheCalendarAsFramesDrawnWhole) {
    Session session("1");
    ASSERT_NE(session.shell.Shell(), nullptr);
    const tw::HostInfo& host = *shell::GetHostInfo(session.shell.Shell());
    tw::SystemLocale locale;
    Calendar partial, whole;
    ASSERT_TRUE(Load(partial, session.shell.Shell(), locale));
    ASSERT_TRUE(Load(whole, session.shell.Shell(), locale));
    const tw::HostPicture& canvas = partial.skins->calendarBackground;
    const int w = canvas.width, h = canvas.height;
    partial.handle = MakeWindow(true, 40, 200, w, h);
    whole.handle = MakeWindow(true, 40 + w + 20, 200, w, h);
    partial.config->calendarXPos = 40;
    partial.config->calendarYPos = 200;
    whole.config->calendarXPos = 40 + w + 20;
    whole.config->calendarYPos = 200;
    partial.window.layered = whole.window.layered = true;
    tw::CalendarFrame a = partial.Frame(host, true);
    tw::CalendarFrame b = whole.Frame(host, false);

    // Twice through: the first pass makes what is kept (the pictures, the
    // rasteriser's bitmap as large as the largest text); the second makes nothing.
    std::vector<Step> steps = Steps();
    const std::size_t firstPass = steps.size();
    steps.insert(steps.end(), steps.begin(), steps.end());
    long made = -1;
    g_partialUpdates = g_dirtyArea = 0;
    long dateSteps = 0, dateUpdates = 0, dateArea = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].Name() + (i < firstPass ? "" : ", second pass"));
        Show(partial, steps[i]);
        Show(whole, steps[i]);
        const long updates = g_partialUpdates, area = g_dirtyArea;
        tw::RedrawCalendar(partial.window, partial.handle, false, a);
        tw::RedrawCalendar(whole.window, whole.handle, false, b);
        // A date change within the month shown: the day before it was one too.
        if (i > 0 && steps[i].month == 0 && steps[i - 1].month == 0 &&
            steps[i].date.month == steps[i - 1].date.month) {
            ++dateSteps;
            dateUpdates += g_partialUpdates - updates;
            dateArea += g_dirtyArea - area;
        }
        ASSERT_EQ(FirstDifference(Pixels(partial.skins->calendarBackground.bits, w, h),
                                  Pixels(whole.skins->calendarBackground.bits, w, h)),
                  -1);
        if (i % 4 == 0 || i + 1 == steps.size()) {
            ASSERT_TRUE(SameOnScreen(partial.handle, whole.handle));
        }
        if (i + 1 == firstPass) {
            made = partial.ledger.Created();
        }
        if (i >= firstPass) {
            EXPECT_EQ(partial.ledger.Created(), made);
        }
    }
    // The calendar is on the screen, not only the desktop.
    int drawn = 0;
    for (COLORREF p : Screen(partial.handle))
        drawn += harness::ColorNear(p, harness::kWallpaper, 8) ? 0 : 1;
    EXPECT_GT(drawn, w * h / 4);
    if (g_indirect == nullptr)
        GTEST_SKIP() << "no UpdateLayeredWindowIndirect: every frame went whole";
    // A date change sends the two cells that changed, far less than the calendar.
    ASSERT_GT(dateSteps, 0);
    EXPECT_EQ(dateUpdates, dateSteps);
    EXPECT_LT(dateArea, dateSteps * w * h / 4);
}

TEST(PartialCalendarFrames, PaintedKeepTheirBackdropAndLeaveTheCalendarAsDrawnWhole) {
    Session session("0");
    ASSERT_NE(session.shell.Shell(), nullptr);
    const tw::HostInfo& host = *shell::GetHostInfo(session.shell.Shell());
    tw::SystemLocale locale;
    Calendar partial;
    ASSERT_TRUE(Load(partial, session.shell.Shell(), locale));
    const tw::HostPicture& background = partial.skins->calendarBackground;
    const int w = background.width, h = background.height;
    partial.handle = MakeWindow(false, 40, 400, w, h);
    tw::CalendarFrame a = partial.Frame(host, true);
    tw::ShapeCalendar(partial.window, partial.handle, a, tw::OutputPath::Region);
    harness::PumpFor(200);
    tw::GdiLedger wholeLedger; // the whole frames' own count
    tw::MemorySurface wholeFrame;
    ASSERT_TRUE(tw::MakeSurface(wholeLedger, wholeFrame, nullptr, w, h));

    std::vector<Step> steps = Steps();
    const std::size_t firstPass = steps.size();
    steps.insert(steps.end(), steps.begin(), steps.end());
    long made = -1;
    long changedArea = 0, dateSteps = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].Name() + (i < firstPass ? "" : ", second pass"));
        Show(partial, steps[i]);
        RECT changed = {};
        ASSERT_TRUE(tw::ComposeCachedCalendar(a, partial.handle, changed));
        if (i + 1 == firstPass) {
            made = partial.ledger.Created();
        }
        if (i >= firstPass) {
            EXPECT_EQ(partial.ledger.Created(), made);
        }
        if (i > 0 && steps[i].month == 0 && steps[i - 1].month == 0 &&
            steps[i].date.month == steps[i - 1].date.month) {
            ++dateSteps;
            changedArea += (changed.right - changed.left) * (changed.bottom - changed.top);
        }
        // A whole frame as PaintCalendar draws one: the backdrop, then the calendar.
        GdiFlush();
        std::memset(wholeFrame.bits, 0, static_cast<std::size_t>(w) * h * 4);
        tw::PaintBackdrop(host, wholeFrame.dc, partial.handle);
        {
            tw::DcCanvas canvas(wholeFrame.dc, wholeLedger, host.stretchContext, nullptr);
            tw::GdiTextRasterizer text(wholeLedger);
            tw::CalendarScene scene{*partial.config, *partial.skins, partial.state.grid,
                                    partial.state.names.weekdays, false};
            tw::DrawCalendar(canvas, text, scene);
        }
        ASSERT_EQ(
            FirstDifference(Pixels(partial.kept.frame.bits, w, h), Pixels(wholeFrame.bits, w, h)),
            -1);
    }
    tw::FreeSurface(wholeLedger, wholeFrame);
    // A date change repaints about two cells, not the calendar.
    ASSERT_GT(dateSteps, 0);
    EXPECT_LT(changedArea, dateSteps * w * h / 4);
}

} // namespace
} // namespace caltest
