// What only the Win32 side of the sound holds.
#pragma once

#include <windows.h>

#include "sound/talk_task_win.h"
#include "sound/voice_info_win.h"
#include "sound/voice_load_win.h"
#include "sound/voice_pack_win.h"
#include "base/timer_variables.h"

namespace tw {

// The scheduler starter's whole world: the window its timer belongs to and
// the variable that keeps the timer's id.
struct SchedulerStarterJob {
    HWND clock = nullptr;
    TimerVariables* timers = nullptr;
};

struct SoundWin {
    SchedulerStarterJob schedulerJob;
    VoicePackWin pack;       // the open pack's module
    TalkJobWin talkJob;      // what the talk thread under way reads
    VoiceLoadJobWin loadJob; // the voice pack load thread's
    VoiceInfoJobWin infoJob; // the information dialog's, `voiceInfoWindow` among it
};

} // namespace tw
