#include "sound/scheduler_win.h"

#include "frame/plugin_global_win.h"
#include "sound/sound_win.h"
#include "window/timer_ids.h"
#include "window/timer_table_win.h"
#include "window/window_ops_win.h"

namespace tw {

void CALLBACK SchedulerTick(HWND, UINT, UINT_PTR, DWORD) {}

void CALLBACK StartupHandOver(HWND, UINT, UINT_PTR, DWORD) {
    if (!PluginExists())
        return;
    PluginState& s = Plugin();
    StopTimer(s.timers, TimerWindowsOf(s), TIMER_STARTUP);
    s.talk.talkedThisSlot = s.config.savedTalked;
    s.talk.chimedThisHour = s.config.savedPlayedChime;
}

DWORD WINAPI SchedulerStarterThread(void* param) {
    // The timer belongs to the clock window, so its callback runs on the
    // window's thread although it is set here.
    auto& job = *static_cast<SchedulerStarterJob*>(param);
    StartTimer(*job.timers, {job.clock, nullptr}, TIMER_SCHEDULER);
    return 0;
}

} // namespace tw
