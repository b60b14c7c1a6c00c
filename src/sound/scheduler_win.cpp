#include "sound/scheduler_win.h"

#include "frame/frame_utilities_win.h"
#include "frame/plugin_global_win.h"

namespace tw {

void CALLBACK SchedulerTick(HWND, UINT, UINT_PTR, DWORD) {}

void CALLBACK StartupHandOver(HWND, UINT, UINT_PTR, DWORD) {
    PluginState& state = Plugin();
    StopTimer(state.clockWindow, state.timers.startup);
    state.talk.talkedThisSlot = state.config.savedTalked;
    state.talk.chimedThisHour = state.config.savedPlayedChime;
}

} // namespace tw
