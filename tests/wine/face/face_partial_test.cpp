// Frames that redo only what changed leave the face exactly as frames drawn
// whole: two clocks of the default skin, one drawn each way, side by side on
// the screen, over a minute and a half of ticks at one tick per step (the
// separator blinks, the seconds, the minute and the hour turn). Their canvases
// are compared byte for byte and the screen under both pixel for pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "alarms/alarm.h"
#include "hub/config_loader.h"
#include "config/config_port_win.h"
#include "config/file_port_win.h"
#include "config/font_port_win.h"
#include "config/picture_port_win.h"
#include "plugin_shell.h"
#include "render/clock_frames_win.h"
#include "render/face_cache_win.h"
#include "render/face_tick.h"
#include "render/gdi_text_win.h"
#include "render/system_locale_win.h"
#include "st_api.h"

namespace facetest {
namespace {

// Loading needs a message port. This one drops whatever it is given, so a load is judged only by
// what Load returns.
class Silent final : public tw::MessagePort {
public:
    void ShowPluginMessage(const char*) override {}
};

// One clock: its own configuration, pictures and face, drawn by the plugin's adapters.
struct Clock {
    std::unique_ptr<tw::ClockConfig> config = std::make_unique<tw::ClockConfig>();
    std::unique_ptr<tw::SkinSet> skins = std::make_unique<tw::SkinSet>();
    std::unique_ptr<tw::AlarmList> alarms = std::make_unique<tw::AlarmList>();
    // Each clock books its GDI objects in its own ledger; a surface made through one ledger is
    // freed through the same one.
    tw::GdiLedger ledger;
    tw::FaceState face;
    tw::StretchCache stretch;
    tw::FaceCache cache;
    tw::FaceCacheWin cacheWin;
    tw::RenderWin win;
    HWND window = nullptr;

    // The members are still alive while this body runs, so the cached surfaces can be freed
    // through the ledger here. The window is null when a test stopped before MakeWindow.
    ~Clock() {
        tw::FreeFaceCache(ledger, cacheWin);
        tw::ReleaseStretchCache(stretch);
        if (window != nullptr)
            DestroyWindow(window);
        DeleteObject(win.backgroundBrush);
        DeleteObject(win.borderBrush);
        DeleteObject(win.borderPen);
    }
};

// What the changed rectangles of the layered updates covered.
long g_partialUpdates = 0;
long g_dirtyArea = 0;
// The real function behind CountingIndirect, null where user32 has none. Every Load sets it again
// to the same address.
tw::UpdateLayeredIndirectFunction g_indirect = nullptr;

// Stands between the renderer and the system call. An update without a changed rectangle is passed
// on uncounted; one from (10, 20) to (50, 60) adds 40 x 40 = 1600 to the area.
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
        // Marks the window clean without drawing, so the pixels a test put there stay. Left
        // invalid, it would be sent WM_PAINT again and again.
        ValidateRect(window, nullptr);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeWindow(bool layered, int x, int y, int width, int height) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = QuietWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "FacePartialTest";
    // From the second window on this fails because the class already exists. The result is
    // ignored, since CreateWindowExA then finds the first registration.
    RegisterClassA(&wc);
    // A popup without a frame has a client area as large as the window, so face coordinates and
    // window coordinates agree. Topmost keeps ordinary windows from covering the pixels that are
    // read back.
    HWND window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | (layered ? WS_EX_LAYERED : 0),
                                  "FacePartialTest", nullptr, WS_POPUP, x, y, width, height,
                                  nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

// Fills one clock from the host's configuration and prepares what its frames draw with. Both
// clocks of a test go through here with the same shell, so they start from the same settings.
bool Load(Clock& clock, shell::Shell* host, tw::LocalePort& locale) {
    const tw::HostInfo& info = *shell::GetHostInfo(host);
    tw::HostConfigPort cfg(info.configSource);
    tw::HostFilePort files(info);
    tw::HostPicturePort pictures;
    tw::HostFontPort fonts;
    Silent messages;
    tw::GdiTextRasterizer measure(clock.ledger);
    // The sample holds year, month, day, weekday (5 is Friday), hour, minute and second, the same
    // moment CompareLayered starts from.
    tw::FaceTextSample sample{measure, locale, {2026, 12, 18, 5, 12, 58, 30}};
    tw::LoadServices services{cfg,   messages, shell::GetHostSettings(host), files, pictures,
                              fonts, &sample};
    tw::LoadClockConfig(*clock.config, *clock.skins, *clock.alarms, services);
    HMODULE user32 = GetModuleHandleA("user32.dll");
    clock.win.updateLayered = reinterpret_cast<tw::UpdateLayeredWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(user32, "UpdateLayeredWindow")));
    g_indirect = reinterpret_cast<tw::UpdateLayeredIndirectFunction>(
        reinterpret_cast<void*>(GetProcAddress(user32, "UpdateLayeredWindowIndirect")));
    // Without the system function the pointer stays null, nothing is counted, and CompareLayered
    // skips its checks on the counts.
    clock.win.updateIndirect = g_indirect != nullptr ? CountingIndirect : nullptr;
    clock.win.backgroundBrush = CreateSolidBrush(clock.config->backgroundColor);
    clock.win.borderBrush = CreateSolidBrush(clock.config->borderColor);
    clock.win.borderPen = CreatePen(PS_SOLID, 1, clock.config->borderColor);
    // The tests read the main picture's bits directly, so a load that gave none counts as failed.
    return clock.skins->main.bits != nullptr;
}

// The two cache pointers are the only difference between the two ways of drawing. They point into
// the clock, so the clock has to outlive its frame.
tw::ClockFrame FrameOf(Clock& clock, const tw::HostInfo& host, bool partial) {
    tw::ClockFrame f{*clock.config, *clock.skins, clock.config->faceGeometry,
                     clock.face,    clock.ledger, clock.stretch,
                     host,          clock.win};
    if (partial) {
        f.cache = &clock.cache;
        f.cacheWin = &clock.cacheWin;
    }
    return f;
}

// Carries seconds into minutes and minutes into hours: 12:59:59 becomes 13:00:00. After 23:59:59
// the hour returns to 0 but the date stays, so a run must not cross midnight if the date matters.
tw::LocalTime Later(tw::LocalTime t) {
    if (++t.second == 60) {
        t.second = 0;
        if (++t.minute == 60) {
            t.minute = 0;
            t.hour = (t.hour + 1) % 24;
        }
    }
    return t;
}

std::vector<std::uint32_t> CanvasPixels(const tw::HostPicture& canvas) {
    // GDI may still hold drawing calls in its batch; they must reach the bitmap before its memory
    // is read directly.
    GdiFlush();
    const auto* bits = static_cast<const std::uint32_t*>(canvas.bits);
    return {bits, bits + static_cast<std::size_t>(canvas.width) * canvas.height};
}

// The first pixel where the two differ, -1 when none does.
long FirstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    // Different sizes count as a difference at pixel 0, which also keeps the loop from reading
    // past the end of the shorter one.
    if (a.size() != b.size())
        return 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return static_cast<long>(i);
    }
    return -1;
}

// Windows of equal size give equally long lists in the same order, so two results can be compared
// with == wherever the windows stand.
std::vector<COLORREF> Screen(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return harness::ReadScreen(r).pixels;
}

// The screen under both windows, once it has settled to the same pixels.
bool SameOnScreen(HWND a, HWND b) {
    // Tries again until the two agree or the limit runs out, so a screen that lags behind the last
    // update does not fail the test at once.
    return harness::PumpUntil([&] { return Screen(a) == Screen(b); }, 3000);
}

// Two layered clocks over `ticks` ticks from 12:58:30, one drawn each way.
void CompareLayered(const std::vector<std::string>& lines, int ticks) {
    std::vector<std::string> all = {"Clock Z-Order=1", "Show Build-in Calendar=0"};
    all.insert(all.end(), lines.begin(), lines.end());
    harness::HostFolder folder(harness::DefaultSkinConfig(all));
    harness::PluginShell session(folder);
    ASSERT_NE(session.Shell(), nullptr);
    const tw::HostInfo& host = *shell::GetHostInfo(session.Shell());
    tw::SystemLocale locale;
    // Declared after the session, so both clocks are destroyed before the shell whose host
    // information their frames use.
    Clock partial, whole;
    ASSERT_TRUE(Load(partial, session.Shell(), locale));
    ASSERT_TRUE(Load(whole, session.Shell(), locale));
    const int w = partial.config->clockWidth, h = partial.config->clockHeight;
    partial.window = MakeWindow(true, 40, 200, w, h);
    // The windows must not overlap, or one would show in the other's pixels. With w = 180 the
    // first ends at 220 and the second starts at 240.
    whole.window = MakeWindow(true, 40 + w + 20, 200, w, h);
    // The configured positions repeat the windows' own, so an update that takes its place from the
    // configuration does not move the window.
    partial.config->xPos = 40;
    partial.config->yPos = 200;
    whole.config->xPos = 40 + w + 20;
    whole.config->yPos = 200;
    tw::ClockFrame a = FrameOf(partial, host, true);
    tw::ClockFrame b = FrameOf(whole, host, false);

    // From 12:58:30 across 12:59 and 13:00.
    tw::LocalTime now{2026, 12, 18, 5, 12, 58, 30};
    // The counters are global and keep their values from one test to the next, so each run starts
    // them again.
    g_partialUpdates = g_dirtyArea = 0;
    for (int tick = 0; tick < ticks; ++tick) {
        // The time moves on before the first frame, so the first one drawn is 12:58:31 and the
        // last of 95 is 13:00:05.
        now = Later(now);
        a.now = b.now = now;
        tw::FaceTick(partial.face, *partial.config, partial.config->faceGeometry, now, locale,
                     false);
        tw::FaceTick(whole.face, *whole.config, whole.config->faceGeometry, now, locale, false);
        // Checked before any drawing: if the two faces held different glyphs, a difference in
        // pixels would say nothing about partial frames.
        ASSERT_EQ(partial.face.glyphs, whole.face.glyphs);
        ASSERT_TRUE(tw::UpdateLayeredClock(a, partial.window));
        ASSERT_TRUE(tw::UpdateLayeredClock(b, whole.window));
        // The main picture doubles as the canvas the face is composed on. The number reported is
        // an index into its pixels; divided by the canvas width it gives the row in memory order.
        ASSERT_EQ(
            FirstDifference(CanvasPixels(partial.skins->main), CanvasPixels(whole.skins->main)), -1)
            << "at " << now.hour << ":" << now.minute << ":" << now.second;
        // The screen is read every few ticks and at the turns of the minute.
        if (tick % 5 == 0 || now.second <= 1) {
            ASSERT_TRUE(SameOnScreen(partial.window, whole.window))
                << "at " << now.hour << ":" << now.minute << ":" << now.second;
        }
    }
    // 90 ticks from 12:58:30 reach 13:00:00, so a longer run must have turned the hour. The
    // shorter runs end at 12:59.
    if (ticks > 90) {
        EXPECT_EQ(now.hour, 13);
    }
    // The face is on the screen, not only the desktop.
    int face = 0;
    // Two windows that show nothing would also match each other. More than a quarter of the pixels
    // must therefore differ from the wallpaper by more than the tolerance.
    for (COLORREF p : Screen(partial.window))
        face += harness::ColorNear(p, harness::kWallpaper, 8) ? 0 : 1;
    EXPECT_GT(face, w * h / 4);
    // The comparisons above have already run by now; only the checks on the counts are skipped.
    if (g_indirect == nullptr)
        GTEST_SKIP() << "no UpdateLayeredWindowIndirect: every frame went whole";
    // Nearly every frame went as a changed rectangle, far smaller than the face.
    EXPECT_GT(g_partialUpdates, ticks * 8 / 10);
    // The average changed rectangle must stay under half the face: 90 updates may cover less than
    // 45 whole faces together.
    EXPECT_LT(g_dirtyArea, g_partialUpdates * w * h / 2);
}

TEST(PartialFrames, LeaveTheFaceAsFramesDrawnWholeOverAMinuteOfTicks) {
    CompareLayered({"Blinking=1", "Show Seconds=1"}, 95);
}

TEST(PartialFrames, WithTheTextLineToo) {
    // The format includes the seconds, so the text changes on every tick although the seconds
    // digits are off. 40 ticks end at 12:59:10, past one turn of the minute.
    CompareLayered({"Blinking=1", "Show Seconds=0", "Show Text Time=1", "User Time Format=hh*nn:ss",
                    "TextOffsetY=24"},
                   40);
}

// Seconds without their leading zero: the line narrows from "59" to "0" and widens from "9" to
// "10", so a frame that redid only the new line's place would leave the old one's edges behind.
// The line stands in the face's corner, clear of the digits, whose cells would hide the fault.
TEST(PartialFrames, ATextLineThatNarrowsAndWidensLeavesNothingBehind) {
    // The length matters: "59" gives way to "0" at tick 30 and "9" to "10" at tick 40, so 42 ticks
    // cover both changes of width.
    CompareLayered({"Show Seconds=0", "Show Text Time=1", "User Time Format=s", "Blinking=0",
                    "TextOffsetX=-60", "TextOffsetY=26"},
                   42);
}

TEST(PartialFrames, APaintedFaceKeepsItsBackdropAndRedoesOnlyWhatChanged) {
    harness::HostFolder folder(harness::DefaultSkinConfig(
        {"Clock Z-Order=0", "Show Build-in Calendar=0", "Blinking=1", "Show Seconds=1"}));
    harness::PluginShell session(folder);
    ASSERT_NE(session.Shell(), nullptr);
    const tw::HostInfo& host = *shell::GetHostInfo(session.Shell());
    tw::SystemLocale locale;
    Clock partial, whole;
    ASSERT_TRUE(Load(partial, session.Shell(), locale));
    ASSERT_TRUE(Load(whole, session.Shell(), locale));
    const int w = partial.config->clockWidth, h = partial.config->clockHeight;
    // Without the layered style the pixels reach the window through its device context, not
    // through UpdateLayeredWindow.
    partial.window = MakeWindow(false, 40, 400, w, h);
    whole.window = MakeWindow(false, 40 + w + 20, 400, w, h);
    // Both windows are cut to the same shape, so outside it the desktop shows in each and the
    // screen comparison at the end still holds.
    for (Clock* c : {&partial, &whole})
        tw::SetPictureRegion(c->ledger, c->window, c->skins->main, true);
    harness::PumpFor(300); // shown, and their first paints done
    tw::ClockFrame a = FrameOf(partial, host, true);
    tw::ClockFrame b = FrameOf(whole, host, false);
    HDC dcA = GetDC(partial.window), dcB = GetDC(whole.window);
    tw::MemorySurface full;
    ASSERT_TRUE(tw::MakeSurface(whole.ledger, full, dcB, w, h));

    // Twenty ticks from here end at 13:00:10, so minute and hour turn together halfway through.
    tw::LocalTime now{2026, 12, 18, 5, 12, 59, 50};
    int smallChanges = 0;
    for (int tick = 0; tick < 20; ++tick) {
        now = Later(now);
        a.now = b.now = now;
        tw::FaceTick(partial.face, *partial.config, partial.config->faceGeometry, now, locale,
                     false);
        tw::FaceTick(whole.face, *whole.config, whole.config->faceGeometry, now, locale, false);
        RECT changed;
        ASSERT_TRUE(tw::ComposeCachedFrame(a, partial.window, false, changed));
        // The first frame starts from an empty cache and has nothing to keep, so it is left out,
        // as are ticks that changed nothing.
        if (tick > 0 && !IsRectEmpty(&changed) && (changed.right - changed.left) < w / 2)
            ++smallChanges;
        tw::PaintClockFrame(a, partial.window, dcA, false);
        // The whole face over the backdrop, as a painted window drew it before.
        std::memset(full.bits, 0, static_cast<std::size_t>(w) * h * 4);
        // The backdrop has to be there before the face is composed, because translucent pixels
        // blend with what lies under them. The windows stand at different places, so equal bytes
        // also need a desktop that looks the same behind both.
        tw::PaintBackdrop(host, full.dc, whole.window);
        tw::ComposeClockFace(b, full.dc, {0, 0, w, h}, false);
        BitBlt(dcB, 0, 0, w, h, full.dc, 0, 0, SRCCOPY);
        // Both surfaces are read as plain memory next, so pending GDI calls must be finished
        // first.
        GdiFlush();
        ASSERT_EQ(std::memcmp(full.bits, partial.cacheWin.frame.bits,
                              static_cast<std::size_t>(w) * h * 4),
                  0)
            << "at " << now.minute << ":" << now.second;
    }
    EXPECT_TRUE(SameOnScreen(partial.window, whole.window));
    int face = 0;
    for (COLORREF p : Screen(partial.window))
        face += harness::ColorNear(p, harness::kWallpaper, 8) ? 0 : 1;
    EXPECT_GT(face, w * h / 4);
    // 19 ticks can count, since the first is left out; at least 11 must have changed less than
    // half the width.
    EXPECT_GT(smallChanges, 10);
    tw::FreeSurface(whole.ledger, full);
    ReleaseDC(partial.window, dcA);
    ReleaseDC(whole.window, dcB);
}

TEST(PartialFrames, TheDockedFaceRedoesOnlyWhatChangedOverTheTaskbarSkin) {
    const auto fragment =
        harness::ReadFileBytes(shell::ProgramFolder() + "Skins\\Taskbar\\taskbar-skin.cfg");
    ASSERT_TRUE(fragment.has_value());
    harness::HostFolder folder(harness::WithKeys(
        *fragment, {"Clock Z-Order=3", "Show Build-in Calendar=0", "Show Seconds=1"}));
    harness::PluginShell session(folder);
    ASSERT_NE(session.Shell(), nullptr);
    const tw::HostInfo& host = *shell::GetHostInfo(session.Shell());
    tw::SystemLocale locale;
    Clock partial, whole;
    ASSERT_TRUE(Load(partial, session.Shell(), locale));
    ASSERT_TRUE(Load(whole, session.Shell(), locale));
    // Makes sure the override won over the skin file's own value; otherwise the test would run on
    // a face that is not docked.
    ASSERT_EQ(partial.config->clockZOrder, 3);
    // A docked face takes its height from the taskbar's thickness, not from the clock's own
    // height.
    const int w = partial.config->clockWidth, h = partial.config->taskbarThickness;
    partial.window = MakeWindow(false, 40, 600, w, h);
    whole.window = MakeWindow(false, 40 + w + 20, 600, w, h);
    tw::ClockFrame a = FrameOf(partial, host, true);
    tw::ClockFrame b = FrameOf(whole, host, false);
    tw::MemorySurface full;
    // No window's device context is needed: this test compares the composed surfaces in memory and
    // does not read the screen.
    ASSERT_TRUE(tw::MakeSurface(whole.ledger, full, nullptr, w, h));
    const RECT client = {0, 0, w, h};

    tw::LocalTime now{2026, 12, 18, 5, 12, 59, 50};
    int smallChanges = 0;
    for (int tick = 0; tick < 20; ++tick) {
        now = Later(now);
        a.now = b.now = now;
        tw::FaceTick(partial.face, *partial.config, partial.config->faceGeometry, now, locale,
                     false);
        tw::FaceTick(whole.face, *whole.config, whole.config->faceGeometry, now, locale, false);
        RECT changed;
        ASSERT_TRUE(tw::ComposeCachedTaskbar(a, partial.window, changed));
        if (tick > 0 && !IsRectEmpty(&changed) && (changed.right - changed.left) < w / 2)
            ++smallChanges;
        // Starting from zeros on every tick keeps the last whole frame from filling in for
        // something this one fails to draw.
        std::memset(full.bits, 0, static_cast<std::size_t>(w) * h * 4);
        tw::DrawTaskbarFace(b, full.dc, full.dc, client);
        GdiFlush();
        ASSERT_EQ(std::memcmp(full.bits, partial.cacheWin.frame.bits,
                              static_cast<std::size_t>(w) * h * 4),
                  0)
            << "at " << now.minute << ":" << now.second;
    }
    EXPECT_GT(smallChanges, 10);
    tw::FreeSurface(whole.ledger, full);
}

} // namespace
} // namespace facetest
