// The start: from the host's record to a running clock, in a fixed order.
#include <windows.h>

#include <cstring>

#include <optional>

#include "calendar/calendar_creation.h"
#include "calendar/calendar_names.h"
#include "calendar/calendar_output_win.h"
#include "calendar/calendar_tick.h"
#include "calendar/calendar_window_rules.h"
#include "calendar/calendar_window_win.h"
#include "hub/config_loader.h"
#include "base/clock_modes.h"
#include "config/config_port_win.h"
#include "config/file_port_win.h"
#include "config/font_port_win.h"
#include "config/picture_port_win.h"
#include "base/host_version_win.h"
#include "render/layering_win.h"
#include "base/host_records.h"
#include "render/layering.h"
#include "hub/calendar_window_proc_win.h"
#include "hub/clock_window_proc_win.h"
#include "hub/plugin_global_win.h"
#include "hub/plugin_lifecycle_win.h"
#include "base/plugin_message_win.h"
#include "hub/start_admission.h"
#include "clock/tray_icon_win.h"
#include "base/worker_threads_win.h"
#include "render/clock_output.h"
#include "render/clock_output_win.h"
#include "render/face_tick.h"
#include "render/gdi_text_win.h"
#include "render/output_path.h"
#include "render/system_locale_win.h"
#include "hub/scheduler_win.h"
#include "st_api.h"
#include "clock/clock_placement.h"
#include "clock/clock_tick_rules.h"
#include "clock/clock_window_win.h"
#include "hub/keep_in_view_win.h"
#include "base/timer_ids.h"
#include "hub/timer_table_win.h"
#include "hub/window_ops_win.h"
#include "hub/alarm_ops_win.h"

namespace tw {

namespace {

class SystemStart final : public StartPort {
public:
    explicit SystemStart(HINSTANCE instance) : instance_(instance) {}
    bool SafeMode() override { return GetSystemMetrics(SM_CLEANBOOT) != 0; }
    bool RegisterClockClass() override {
        return tw::RegisterClockClass(instance_, ClockWindowProc);
    }
    std::int32_t HostVersionNumber() override { return tw::HostVersionNumber(); }

private:
    HINSTANCE instance_;
};

void CopyText(FixedText& target, const char* source) {
    std::memset(target, 0, sizeof target);
    if (source != nullptr)
        std::memcpy(target, source, strnlen(source, sizeof target - 1));
}

// Step 17: the calendar window, when the calendar is on and its background
// loaded. False only when its class can't be registered.
bool StartCalendarWindow(PluginState& s, HINSTANCE instance) {
    ClockConfig& c = s.config;
    if (!CalendarWindowWanted(c.showCalendar, IsLoaded(s.skins.calendarBackground)))
        return true;
    // a.
    if (!RegisterCalendarClass(s.start, CalendarWindowProc))
        return false;
    // b-d. The calendar's own answers; the clock's record stays the clock's.
    const HostInfo& host = s.start.host;
    Layering layering = s.layering;
    layering.skinHasAlpha = s.skins.calendarBackground.kind == kPictureAlpha;
    // The entry points were taken at step 7 (and may be timed): only the answers here.
    RenderWin entryPoints;
    layering.supported = DetectLayered(layering, entryPoints, host, c.clockTransparency);
    const CalendarCreation made = PrepareCalendarCreation(c, s.skins, layering.supported);
    // e.
    const HostPicture& background = s.skins.calendarBackground;
    HWND calendar = MakeCalendarWindow(c, host, instance, layering.exStyle, made.ghostBit,
                                       background.width, background.height);
    if (calendar == nullptr) {
        c.showCalendar = kCalendarNever; // in memory only
        return true;
    }
    s.calendarWin.window = calendar;
    // A place off every monitor is shown in the nearest work area (in memory).
    MoveIntoView(calendar, c.calendarZOrder, c.calendarXPos, c.calendarYPos);
    // f.
    if (made.constantAlpha)
        SetLayered(calendar, 0, *made.constantAlpha, LWA_ALPHA);
    CalendarFrame frame = CalendarFrameOf(s);
    ShapeCalendar(s.calendarWindow, calendar, frame, made.path);
    // Styled layered but neither sent a frame nor given an alpha: it would never show.
    if (!s.calendarWindow.layered && !made.constantAlpha &&
        (GetWindowLongA(calendar, GWL_EXSTYLE) & WS_EX_LAYERED))
        SetLayered(calendar, 0, 255, LWA_ALPHA);
    if (auto* record = static_cast<HostPluginRecord*>(host.pluginEntry))
        NoteClockWindow(*record, calendar, c.clockZOrder);
    return true;
}

// Step 23: shown, placed beside the clock, then kept only where its mode says.
void ShowCalendarAtStart(PluginState& s) {
    HWND calendar = s.calendarWin.window;
    if (calendar == nullptr) {
        s.config.showCalendar = kCalendarNever; // in memory only
        return;
    }
    ShowWindow(calendar, SW_SHOW);
    PlaceCalendar(s);
    s.calendarWindow.visible = CalendarShownAtStart(s.config.showCalendar, s.config.stayVisible);
    if (!s.calendarWindow.visible)
        ShowWindow(calendar, SW_HIDE);
}

} // namespace

void StartPlugin(PluginState& s, const HostInfo* hostInfo) {
    const HINSTANCE instance = PluginInstance();
    s.start.instance = instance;
    SystemStart system(instance);
    HostMessagePort messages(s.start.host);
    const HostInfo& host = s.start.host;

    // 1-4. Safe mode, the clock's class, the copy of HostInfo, the host's version.
    if (AdmitStart(s.start, hostInfo, system, messages) != Admission::Admitted)
        return;
    const auto* hostSettings = static_cast<const HostSettingsRecord*>(host.hostSettings);
    const LocalTime now = CurrentLocalTime();
    StartCostLedger(s.costs);
    std::optional<CostScope> part;

    // 5.
    s.clock.layered = false;
    s.calendarWindow.layered = false;

    // 6. The configuration, with the loader's corrections.
    part.emplace(s.costs, CostPart::StartConfig);
    HostConfigPort config(host.configSource);
    HostFilePort files(host);
    HostPicturePort pictures;
    HostFontPort fonts;
    GdiTextRasterizer measure(s.render.gdi);
    SystemLocale locale;
    FaceTextSample faceText{measure, locale, now};
    LoadServices services{config, messages, hostSettings, files, pictures, fonts, &faceText};
    services.loadVoicePack = [&](ClockConfig& c) {
        CostScope cost(s.costs, CostPart::StartVoicePack);
        LoadVoicePack(s.voice, s.sound.pack, s.talk, c, files, messages);
    };
    LoadClockConfig(s.config, s.skins, s.alarmBook.board.entries, services);
    s.start.configLoaded = true;
    // The first frames, before the first tick, show today's week day.
    s.render.face.weekDayIndex = WeekDayIndex(now.dayOfWeek, s.config.weekSkinStartAt);

    // 7.
    part.emplace(s.costs, CostPart::StartClockWindow);
    s.layering.skinHasAlpha = FaceHasOwnAlpha(s.skins);
    s.layering.supported = DetectLayered(s.layering, s.renderWin, host, s.config.clockTransparency);
    TimeLayeredUpdates(s.costs, s.renderWin);

    // 8.
    DropClockTransparency(s.config, s.layering.supported);

    // 9.
    const std::uint32_t ghostBit = GhostBit(s.config.lockMode, s.layering.supported);

    // 10. The clock window; without it nothing further is done.
    s.clockWin.window = CreateClockWindow(s.config, host, instance, s.layering.exStyle, ghostBit);
    if (s.clockWin.window == nullptr)
        return;
    HWND clock = s.clockWin.window;
    s.alarmsWin.clock = clock;
    // A place off every monitor is shown in the nearest work area, before the
    // first frame goes to (kKeyXPos, kKeyYPos); the stored place stays.
    MoveIntoView(clock, s.config.clockZOrder, s.config.xPos, s.config.yPos);

    // 11. A popup whose face has no alpha of its own gets a constant alpha.
    if (auto alpha = ConstantAlpha(s.config, s.layering.supported, s.layering.skinHasAlpha))
        SetLayered(clock, 0, *alpha, LWA_ALPHA);

    // 12.
    SetWindowLongA(clock, GWL_USERDATA, static_cast<LONG>(kClockWindowTag));

    // 13. Only to hear about full-screen applications; never given a place.
    RegisterAppBar(s.clockWin);

    // 14.
    if (auto* record = static_cast<HostPluginRecord*>(host.pluginEntry))
        NoteClockWindow(*record, clock, s.config.clockZOrder);

    // 15. The output path of a theme face.
    part.emplace(s.costs, CostPart::StartFirstFrame);
    {
        ClockFrame frame = ClockFrameOf(s, now);
        ShapeClock(
            s.clock.layered, s.clock.rect, clock, frame,
            ChooseClockOutput(s.config, s.skins, s.layering.skinHasAlpha, s.layering.supported));
    }
    // A popup styled layered for its alpha skin that neither took the layered
    // path nor got a constant alpha (a colour face, say) would never be shown.
    if (!s.clock.layered && s.layering.skinHasAlpha &&
        (GetWindowLongA(clock, GWL_EXSTYLE) & WS_EX_LAYERED))
        SetLayered(clock, 0, ConstantAlpha(s.config, s.layering.supported, false).value_or(255),
                   LWA_ALPHA);

    // 16.
    if (s.config.clockZOrder == kPlaceInTaskbar) {
        s.clock.layered = false;
        s.clock.rect = DockClock(s.clockWin, s.config, host);
    }

    // 17. The calendar window; a calendar class that can't be registered
    // leaves the clock hidden, with no tray icon, timer or thread.
    part.emplace(s.costs, CostPart::StartCalendar);
    if (!StartCalendarWindow(s, instance))
        return;

    // 18.
    s.clock.fullscreenActive = false;
    if (SendMessageA(static_cast<HWND>(host.hostWindow), HOST_QUERY_FULLSCREEN, 0, 0) != 0)
        SinkWindows(s);

    // 19.
    s.calendar.names = BuildCalendarNames(locale, s.config.weekStartAt, s.config.daysOfWeekShow);

    // 20. kKeyBackgroundColor and kKeyBorderColor are held as platform colours.
    s.renderWin.backgroundBrush = CreateSolidBrush(s.config.backgroundColor);
    s.renderWin.borderBrush = CreateSolidBrush(s.config.borderColor);
    s.renderWin.borderPen = CreatePen(PS_SOLID, 1, s.config.borderColor);

    // 21. The layered calendar's first frame went out before there was a
    // month to draw: today's month is drawn now.
    ShowTodaysMonth(s.calendar, now, s.config.weekStartAt);
    RedrawCalendarNow(s);

    // 22.
    part.emplace(s.costs, CostPart::StartShow);
    ShowWindow(clock, SW_SHOW);
    s.clock.visible = true;

    // 23.
    ShowCalendarAtStart(s);

    // 24.
    ShowTrayIcon(s.tray, s.config, host, instance, clock, s.talk.voiceLoaded);

    part.emplace(s.costs, CostPart::StartTimers);
    // 25. Nothing is spoken or chimed for the schedule until TIMER_STARTUP.
    ArmStartGuards(s.scheduler, s.talk);

    // 26. No date text equals it: the first tick runs the date change.
    s.calendar.previousLongDate = kPluginName;

    const TimerWindows timerWindows = TimerWindowsOf(s);
    const bool calendarExists = s.calendarWin.window != nullptr;
    auto startTimer = [&](std::uintptr_t id) {
        if (TimerStartsWithClock(id, s.config, calendarExists))
            StartTimer(s.timers, timerWindows, id);
    };
    // 27.
    startTimer(TIMER_TICK);

    // 28.
    s.sound.schedulerJob = {clock, &s.timers};
    StartWorkerThread(s.threads.schedulerStarter, SchedulerStarterThread, &s.sound.schedulerJob);

    // 29.
    StartAlarmImport(s);

    // 30.
    startTimer(TIMER_GHOST);

    // 31.
    startTimer(TIMER_CALENDAR_GHOST);

    // 32.
    startTimer(TIMER_STARTUP);

    // 33.
    if (hostSettings != nullptr)
        CopyText(s.clock.watchedText, hostSettings->watchedText);

    // 34.
    s.clock.justStarted = true;
}

} // namespace tw
