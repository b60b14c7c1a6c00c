// The stop: undoes the start in a fixed order. Steps 1 to 11 and 13 run in
// every state, step 12 only when the clock window exists; the voice pack of
// step 12i goes in every state, the fonts, brushes and pictures of steps 12l
// to 12n whenever the configuration was loaded.
#include <windows.h>

#include "alarms/alarm_ringing_win.h"
#include "calendar/calendar_window_win.h"
#include "config/config_fonts.h"
#include "config/config_port_win.h"
#include "config/font_port_win.h"
#include "config/key_names.h"
#include "config/setting_writers.h"
#include "config/skin_pictures.h"
#include "base/host_picture_win.h"
#include "base/window_timer_win.h"
#include "hub/plugin_lifecycle_win.h"
#include "clock/tray_icon_win.h"
#include "base/worker_threads_win.h"
#include "render/clock_frames_win.h"
#include "calendar/calendar_frames_win.h"
#include "render/face_cache_win.h"
#include "sound/sound_playback_win.h"
#include "sound/talk_task_win.h"
#include "sound/voice_info_win.h"
#include "sound/voice_pack_win.h"
#include "base/plugin_messages.h"
#include "base/timer_ids.h"
#include "hub/timer_table_win.h"
#include "hub/voice_ops_win.h"
#include "hub/window_ops_win.h"

namespace tw {

namespace {

// The run state goes to the host's configuration, which the plugin only
// knows from the copy of HostInfo: a start refused before the copy has
// nothing to write to, and writes nothing.
void SaveSwitch(const StartRecord& start, const char* key, bool value) {
    if (!start.hostCopied)
        return;
    HostConfigPort config(start.host.configSource);
    WriteBoolSetting(config, kPluginName, key, value);
}

void CloseDialog(HWND dialog) {
    if (dialog != nullptr)
        SendMessageA(dialog, WM_CLOSE, 0, 0);
}

// WM_TIMER messages already queued survive KillTimer; one that names a
// callback of ours would call into the unloaded module.
void DiscardTimerMessages(HWND window) {
    MSG message;
    while (PeekMessageA(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE | PM_NOYIELD)) {
    }
}

template <typename Object>
void DeleteGdiObject(Object& object) {
    if (object != nullptr)
        DeleteObject(object);
    object = nullptr;
}

void StopClockWindow(PluginState& s) {
    const HostInfo& host = s.start.host;
    const TimerWindows timerWindows = TimerWindowsOf(s);

    // a.
    RemoveDateTooltip(s.calendarWin, host);

    // b.
    SilenceAlarms(s.alarmBook);

    // c. In the timer table's order.
    StopAllTimers(s.timers, timerWindows);

    // d.
    RemoveTrayIcon(s.tray, host);
    SettleBell(s.alarmBook, s.alarmsWin, host, static_cast<HINSTANCE>(s.start.instance));

    // e.
    WaitUntilClear(s.alarms.alarmImporting);

    // f. Each thread has ended before its handle is closed.
    FinishAllWorkerThreads(s.threads);
    // A scheduler starter that ran late has set its timer after step c.
    StopTimer(s.timers, timerWindows, TIMER_SCHEDULER);

    // g.
    UnregisterAppBar(s.clockWin);

    // h.
    SendMessageA(s.clockWin.window, WM_CANCELMODE, 0, 0);

    // i. With the pack a load made meanwhile.
    FinishVoicePackLoad(s);
    FreeVoicePack(s.sound.pack, s.talk);

    // j.
    DiscardTimerMessages(s.clockWin.window);
    DestroyWindow(s.clockWin.window);
    s.clockWin.window = nullptr;

    // k.
    DestroyCalendarWindow(s.calendarWin, s.start);
}

// 12l-n: what the configuration's load and the start made, also after a
// start that ended without a clock window.
void ReleaseLoadedResources(PluginState& s) {
    // l.
    HostFontPort fonts;
    ReleaseConfigFonts(s.config, fonts);

    // m.
    DeleteGdiObject(s.renderWin.backgroundBrush);
    DeleteGdiObject(s.renderWin.borderBrush);
    DeleteGdiObject(s.renderWin.borderPen);

    // The face's kept pictures; the canvas is selected only while a frame is drawn.
    FreeFaceCache(s.render.gdi, s.renderWin.faceCache);
    FreeCalendarCache(s.render.gdi, s.calendarWin.frames);

    // n. The face's own stretch record first: it was made from a skin picture.
    ReleaseStretchCache(s.render.stretch);
    ForEachSkinPicture(s.skins, ReleasePicture);
    s.start.configLoaded = false;
}

} // namespace

void StopPlugin(PluginState& s) {
    // Before the steps: the handlers' times, when they were asked for.
    WriteCostLedger(s.costs, s.skins, s.renderWin);

    // 1.
    StopTimer(s.timers, TimerWindowsOf(s), TIMER_STARTUP);

    // 2. Before any alarm is stopped.
    SaveSwitch(s.start, kKeyAlarmPlaying, AnyAlarmRinging(s.alarmBook));

    // 3. A phrase under way is cut short after its sounding word, so the
    // host does not wait for a whole chime and phrase.
    StopTalking(s.talk);
    WaitUntilClear(s.talk.talkBusy);

    // 4. Also dialogs whose threads are only about to show them; the
    // talking debugger's box too, which nobody may be there to close.
    CloseTalkDebugger(s.talk, s.threads.talk);
    CloseVoiceInfo(s.sound.infoJob);
    CloseAlarmDialog(s.alarmsWin.dialogJob);

    // 5.
    SaveSwitch(s.start, kKeyTalked, s.talk.talkedThisSlot);
    SaveSwitch(s.start, kKeyPlayedChime, s.talk.chimedThisHour);

    // 6.
    s.talk.talkedThisSlot = true;

    // 7.
    StopIfRinging(s.alarmBook, s.alarmsWin, s.start.host, static_cast<HINSTANCE>(s.start.instance));

    // 8. A test of the alarm sound plays no further.
    CancelAlarmTest(s.alarmsWin.testJob);
    StopWave();

    // 9.
    s.talk.chimedThisHour = true;
    s.talk.chiming = false;

    // 10. Without a clock window the message would land in the host's own
    // thread queue.
    if (s.clockWin.window != nullptr)
        PostMessageA(s.clockWin.window, MSG_SPEAK_DONE, 0, 0);

    // 11.
    CloseDialog(s.alarmsWin.setupDialogWindow);

    // 12.
    if (s.clockWin.window != nullptr)
        StopClockWindow(s);
    // 12i also after a start that ended without a clock window: the
    // configuration's load opened the pack.
    FreeVoicePack(s.sound.pack, s.talk);
    if (s.start.configLoaded)
        ReleaseLoadedResources(s);

    // 13. Only a class this start registered: a failed registration means
    // the class is someone else's.
    if (s.start.clockClassRegistered) {
        UnregisterClassA(kPluginName, static_cast<HINSTANCE>(s.start.instance));
        s.start.clockClassRegistered = false;
    }
}

} // namespace tw
