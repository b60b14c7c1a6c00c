#include "hub/scheduler_win.h"

#include "alarms/alarm_ringing_win.h"
#include "hub/plugin_global_win.h"
#include "sound/scheduler.h"
#include "sound/sound_win.h"
#include "hub/alarm_ops_win.h"
#include "base/timer_ids.h"
#include "hub/timer_table_win.h"
#include "hub/window_ops_win.h"

namespace tw {

namespace {

// The alarm check in the middle of the tick. The guards a ring holds must
// be set before the tick reads them; the rest waits for the tick's end.
class WinAlarmCheck final : public AlarmCheckPort {
public:
    WinAlarmCheck(AlarmBook& book, TalkFlags& talk, const char* alarmWaveFile)
        : book_(book), talk_(talk), alarmWaveFile_(alarmWaveFile) {}
    void CheckAlarms(int hour24, int minute) override {
        WinAlarmSound sound(alarmWaveFile_);
        actions = tw::CheckAlarms(book_, sound, hour24, minute, talk_.voiceLoaded.load());
        if (actions.holdSpeech)
            talk_.talkedThisSlot = true;
        if (actions.holdChime)
            talk_.chimedThisHour = true;
    }
    bool AnyAlarmRinging() override { return tw::AnyAlarmRinging(book_); }

    RingActions actions;

private:
    AlarmBook& book_;
    TalkFlags& talk_;
    const char* alarmWaveFile_;
};

} // namespace

void CALLBACK SchedulerTick(HWND, UINT, UINT_PTR, DWORD) {
    if (!PluginExists())
        return;
    PluginState& s = Plugin();
    CostScope cost(s.costs, CostPart::Scheduler);
    SchedulerInputs inputs;
    inputs.now = CurrentLocalTime();
    inputs.alarmImportRunning = s.threads.alarmImport != nullptr;
    inputs.voiceLoadRunning = s.threads.voiceLoad != nullptr;
    WinAlarmCheck alarms(s.alarmBook, s.talk, s.config.alarmWaveFile);
    const TickActions actions =
        SchedulerTick(s.scheduler, s.talk, SchedulerSettingsFrom(s.config), inputs, alarms);
    s.clock.justStarted = s.scheduler.justStarted;

    if (actions.startAlarmImport)
        StartAlarmImport(s);
    if (alarms.actions.showDialog)
        ShowRingingDialog(s, alarms.actions.dialogText);
    if (alarms.actions.settleBell)
        SettleBell(s.alarmBook, s.alarmsWin, s.start.host,
                   static_cast<HINSTANCE>(s.start.instance));
    if (actions.startTalk)
        StartTalk(s, actions.chime, actions.speak);
    else if (alarms.actions.speak)
        StartTalk(s, false, true);
}

void CALLBACK StartupHandOver(HWND, UINT, UINT_PTR, DWORD) {
    if (!PluginExists())
        return;
    PluginState& s = Plugin();
    StopTimer(s.timers, TimerWindowsOf(s), TIMER_STARTUP);
    HandOverSavedGuards(s.scheduler, s.talk, s.config.savedTalked, s.config.savedPlayedChime);
}

DWORD WINAPI SchedulerStarterThread(void* param) {
    // The timer belongs to the clock window, so its callback runs on the
    // window's thread although it is set here.
    auto& job = *static_cast<SchedulerStarterJob*>(param);
    StartTimer(*job.timers, {job.clock, nullptr}, TIMER_SCHEDULER);
    return 0;
}

} // namespace tw
