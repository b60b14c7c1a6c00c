// The start: from the host's record to a running clock, in a fixed order.
#include <windows.h>

#include <shellapi.h>

#include <cstring>

#include "alarms/alarm_import_win.h"
#include "calendar/calendar_window_win.h"
#include "config/clock_config.h"
#include "config/config_loader.h"
#include "config/config_port_win.h"
#include "config/file_port_win.h"
#include "config/font_port_win.h"
#include "config/picture_port_win.h"
#include "frame/frame_utilities_win.h"
#include "frame/host_records.h"
#include "frame/layering.h"
#include "frame/plugin_global_win.h"
#include "frame/plugin_lifecycle_win.h"
#include "frame/plugin_message_win.h"
#include "st_api.h"
#include "frame/start_admission.h"
#include "frame/tray_icon_win.h"
#include "frame/worker_threads_win.h"
#include "render/clock_output.h"
#include "render/clock_output_win.h"
#include "render/gdi_text_win.h"
#include "render/system_locale_win.h"
#include "sound/scheduler_win.h"
#include "window/clock_placement.h"
#include "window/clock_window_win.h"
#include "window/plugin_messages.h"
#include "window/timer_ids.h"
#include "window/window_ops_win.h"

namespace tw {

namespace {

class SystemStart final : public StartPort {
public:
    explicit SystemStart(HINSTANCE instance) : instance_(instance) {}
    bool SafeMode() override { return GetSystemMetrics(SM_CLEANBOOT) != 0; }
    bool RegisterClockClass() override { return tw::RegisterClockClass(instance_); }
    std::int32_t HostVersionNumber() override { return tw::HostVersionNumber(); }

private:
    HINSTANCE instance_;
};

void CopyText(char (&target)[262], const char* source) {
    std::memset(target, 0, sizeof target);
    if (source != nullptr)
        std::memcpy(target, source, strnlen(source, sizeof target - 1));
}

} // namespace

void StartPlugin(PluginState& s, const HostInfo* hostInfo) {
    s.instance = PluginInstance();
    SystemStart system(static_cast<HINSTANCE>(s.instance));
    HostMessagePort messages(s.host);

    // 1-4. Safe mode, the clock's class, the copy of HostInfo, the host's version.
    if (AdmitStart(s, hostInfo, system, messages) != Admission::Admitted)
        return;
    HWND host = AsWindow(s.host.hostWindow);
    const auto* hostSettings = static_cast<const HostSettingsRecord*>(s.host.hostSettings);

    // 5.
    s.clockLayered = false;
    s.calendarLayered = false;

    // 6. The configuration, with the loader's corrections.
    HostConfigPort config(s.host.configSource);
    HostFilePort files(s.host);
    HostPicturePort pictures;
    HostFontPort fonts;
    GdiTextRasterizer measure(s.render.gdi);
    SystemLocale locale;
    FaceTextSample faceText{measure, locale, CurrentLocalTime()};
    LoadServices services{config, messages, hostSettings, files, pictures, fonts, &faceText};
    LoadClockConfig(s.config, s.skins, s.alarmList, services);
    // The first frames, before the first tick, show today's week day.
    StartFace(s);

    // 7.
    s.skinHasAlpha = FaceHasOwnAlpha(s);
    s.layeredSupported = DetectLayered(s);

    // 8.
    DropClockTransparency(s.config, s.layeredSupported);

    // 9.
    std::uint32_t ghostBit = GhostBit(s.config.lockMode, s.layeredSupported);

    // 10. The clock window; without it nothing further is done.
    s.clockWindow = CreateClockWindow(s, ghostBit);
    if (s.clockWindow == nullptr)
        return;
    HWND clock = AsWindow(s.clockWindow);

    // 11. A popup whose face has no alpha of its own gets a constant alpha.
    if (auto alpha = ConstantAlpha(s.config, s.layeredSupported, s.skinHasAlpha))
        SetLayered(clock, 0, *alpha, LWA_ALPHA);

    // 12.
    SetWindowLongA(clock, GWL_USERDATA, static_cast<LONG>(kClockWindowTag));

    // 13. Only to hear about full-screen applications; never given a place.
    FillAppBarRecord(s.appBar, s.clockWindow);
    SHAppBarMessage(ABM_NEW, reinterpret_cast<APPBARDATA*>(&s.appBar));

    // 14.
    if (auto* record = static_cast<HostPluginRecord*>(s.host.pluginEntry))
        NoteClockWindow(*record, s.clockWindow, s.config.clockZOrder);

    // 15. The output path of a theme face.
    ShapeClock(s);
    // A popup styled layered for its alpha skin that neither took the layered
    // path nor got a constant alpha (a colour face, say) would never be shown.
    if (!s.clockLayered && s.skinHasAlpha && (GetWindowLongA(clock, GWL_EXSTYLE) & WS_EX_LAYERED))
        SetLayered(clock, 0, ConstantAlpha(s.config, s.layeredSupported, false).value_or(255),
                   LWA_ALPHA);

    // 16.
    if (s.config.clockZOrder == 3)
        DockClock(s);

    // 17. The calendar window; a calendar class that can't be registered
    // leaves the clock hidden, with no tray icon, timer or thread.
    if (!CreateCalendarWindow(s))
        return;

    // 18.
    s.fullscreenActive = false;
    if (SendMessageA(host, HOST_QUERY_FULLSCREEN, 0, 0) != 0)
        SinkWindows(s);

    // 19.
    BuildCalendarNameTables(s);

    // 20.
    // "Background Color" and "Border Color" are held as platform colours.
    s.face.backgroundBrush = CreateSolidBrush(s.config.backgroundColor);
    s.face.borderBrush = CreateSolidBrush(s.config.borderColor);
    s.face.borderPen = CreatePen(PS_SOLID, 1, s.config.borderColor);

    // 21.
    BuildTodaysMonthGrid(s);

    // 22.
    ShowWindow(clock, SW_SHOW);
    s.clockVisible = true;

    // 23.
    ShowCalendarAtStart(s);

    // 24.
    ShowTrayIcon(s);

    // 25. Nothing is spoken or chimed for the schedule until TIMER_STARTUP.
    s.talk.talkedThisSlot = true;
    s.talk.chimedThisHour = true;
    s.talk.talkBusy = false;
    s.talk.chiming = false;

    // 26. No date text equals it: the first tick runs the date change.
    CopyText(s.previousLongDate, kPluginName);

    // 27.
    s.timers.tick = SetTimer(clock, TIMER_TICK, kTickPeriodMs, nullptr);

    // 28.
    if (s.threads.schedulerStarter == nullptr)
        StartWorkerThread(s.threads.schedulerStarter, SchedulerStarterThread, s);

    // 29.
    if (s.threads.alarmImport == nullptr)
        StartWorkerThread(s.threads.alarmImport, ImportAlarmFile, s);

    // 30.
    if (s.config.lockMode == 3)
        s.timers.ghost = SetTimer(clock, TIMER_GHOST, kGhostPeriodMs, nullptr);

    // 31.
    StartCalendarGhostTimer(s);

    // 32.
    s.timers.startup = SetTimer(clock, TIMER_STARTUP, kStartupDelayMs, StartupHandOver);

    // 33.
    if (hostSettings != nullptr)
        CopyText(s.watchedText, hostSettings->watchedText);

    // 34.
    s.justStarted = true;
}

} // namespace tw
