// The stop: undoes the start in a fixed order. Steps 1 to 11 and 13 run in
// every state, step 12 only when the clock window exists.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include "alarms/alarm_ringing.h"
#include "alarms/alarm_ringing_win.h"
#include "calendar/calendar_window_win.h"
#include "config/clock_config.h"
#include "config/config_fonts.h"
#include "config/config_port_win.h"
#include "config/font_port_win.h"
#include "config/setting_writers.h"
#include "frame/frame_utilities_win.h"
#include "frame/plugin_global_win.h"
#include "frame/plugin_lifecycle_win.h"
#include "frame/tray_icon_win.h"
#include "frame/worker_threads_win.h"
#include "render/clock_output_win.h"
#include "sound/sound_playback_win.h"
#include "sound/voice_pack_win.h"
#include "window/plugin_messages.h"

namespace tw {

namespace {

// The run state goes to the host's configuration, which the plugin only
// knows from the copy of HostInfo: a start refused before the copy has
// nothing to write to, and writes nothing.
void SaveSwitch(const PluginState& s, const char* key, bool value) {
    if (!s.hostCopied)
        return;
    HostConfigPort config(s.host.configSource);
    WriteBoolSetting(config, kPluginName, key, value);
}

void CloseDialog(HostHandle dialog) {
    if (dialog != nullptr)
        SendMessageA(AsWindow(dialog), WM_CLOSE, 0, 0);
}

// WM_TIMER messages already queued survive KillTimer; one that names a
// callback of ours would call into the unloaded module.
void DiscardTimerMessages(HWND window) {
    MSG message;
    while (PeekMessageA(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE | PM_NOYIELD)) {
    }
}

void DeleteGdiObject(HostHandle& object) {
    if (object != nullptr)
        DeleteObject(static_cast<HGDIOBJ>(object));
    object = nullptr;
}

// 12n: the three ten-picture arrays, element i of each in turn, then the
// single pictures.
void ReleaseSkinPictures(SkinSet& skins) {
    for (int i = 0; i < 10; ++i) {
        ReleasePicture(skins.digit[i]);
        ReleasePicture(skins.second[i]);
        ReleasePicture(skins.decorative[i]);
    }
    for (HostPicture* picture : {&skins.noNumber,
                                 &skins.dots,
                                 &skins.noDots,
                                 &skins.comma,
                                 &skins.am,
                                 &skins.pm,
                                 &skins.h24,
                                 &skins.leftSide,
                                 &skins.rightSide,
                                 &skins.main,
                                 &skins.mainCopy,
                                 &skins.glass,
                                 &skins.kerning,
                                 &skins.kerningCopy,
                                 &skins.taskbar,
                                 &skins.taskbarCopy,
                                 &skins.chimeIcon,
                                 &skins.alarmIcon,
                                 &skins.weekBackground,
                                 &skins.weekSkin,
                                 &skins.todayBackground,
                                 &skins.todayGlass,
                                 &skins.dayIcon,
                                 &skins.nightIcon,
                                 &skins.calendarBackground,
                                 &skins.calendarCopy,
                                 &skins.calendarGlass,
                                 &skins.currentDayBackground,
                                 &skins.currentDayGlass})
        ReleasePicture(*picture);
}

void StopClockWindow(PluginState& s) {
    HWND clock = AsWindow(s.clockWindow);

    // a.
    SendMessageA(AsWindow(s.host.tipWindow), TTM_DELTOOLA, 0,
                 reinterpret_cast<LPARAM>(&s.dateTip.record));

    // b.
    SilenceAlarms(s.alarmList);

    // c.
    StopTimer(s.clockWindow, s.timers.tick);
    StopTimer(s.clockWindow, s.timers.click);
    StopTimer(s.clockWindow, s.timers.ghost);
    StopTimer(s.clockWindow, s.timers.hover);
    StopTimer(s.calendarWindow, s.timers.calendarHover);
    StopTimer(s.clockWindow, s.timers.scheduler);
    StopTimer(s.calendarWindow, s.timers.calendarGhost);

    // d.
    RemoveTrayIcons(s);

    // e.
    WaitUntilClear(s.alarms.alarmImporting);

    // f. Each thread has ended before its handle is closed.
    FinishWorkerThread(s.threads.alarmImport);
    FinishWorkerThread(s.threads.voiceLoad);
    FinishWorkerThread(s.threads.alarmDialog);
    FinishWorkerThread(s.threads.talk);
    FinishWorkerThread(s.threads.schedulerStarter);
    FinishWorkerThread(s.threads.voiceInfo);
    FinishWorkerThread(s.threads.alarmTest);
    // A scheduler starter that ran late has set its timer after step c.
    StopTimer(s.clockWindow, s.timers.scheduler);

    // g.
    SHAppBarMessage(ABM_REMOVE, reinterpret_cast<APPBARDATA*>(&s.appBar));

    // h.
    SendMessageA(clock, WM_CANCELMODE, 0, 0);

    // i.
    FreeVoicePack(s);

    // j.
    DiscardTimerMessages(clock);
    DestroyWindow(clock);
    s.clockWindow = nullptr;

    // k.
    DestroyCalendarWindow(s);

    // l.
    HostFontPort fonts;
    ReleaseConfigFonts(s.config, fonts);

    // m.
    DeleteGdiObject(s.face.backgroundBrush);
    DeleteGdiObject(s.face.borderBrush);
    DeleteGdiObject(s.face.borderPen);

    // n. The face's own stretch record first: it was made from a skin picture.
    ReleaseFacePictures(s);
    ReleaseSkinPictures(s.skins);
}

} // namespace

void StopPlugin(PluginState& s) {
    // 1.
    StopTimer(s.clockWindow, s.timers.startup);

    // 2. Before any alarm is stopped.
    SaveSwitch(s, "AlarmPlaying", AnyAlarmRinging(s.alarmList));

    // 3.
    WaitUntilClear(s.talk.talkBusy);

    // 4.
    CloseDialog(s.dialogs.voiceInfoWindow);
    CloseDialog(s.dialogs.alarmDialogWindow);

    // 5.
    SaveSwitch(s, "Talked", s.talk.talkedThisSlot);
    SaveSwitch(s, "PlayedChime", s.talk.chimedThisHour);

    // 6.
    s.talk.talkedThisSlot = true;

    // 7.
    StopIfRinging(s);

    // 8.
    StopWave();

    // 9.
    s.talk.chimedThisHour = true;
    s.talk.chiming = false;

    // 10. Without a clock window the message would land in the host's own
    // thread queue.
    if (s.clockWindow != nullptr)
        PostMessageA(AsWindow(s.clockWindow), MSG_SPEAK_DONE, 0, 0);

    // 11.
    CloseDialog(s.dialogs.setupDialogWindow);

    // 12.
    if (s.clockWindow != nullptr)
        StopClockWindow(s);

    // 13. Only a class this start registered: a failed registration means
    // the class is someone else's.
    if (s.clockClassRegistered) {
        UnregisterClassA(kPluginName, static_cast<HINSTANCE>(s.instance));
        s.clockClassRegistered = false;
    }
}

} // namespace tw
