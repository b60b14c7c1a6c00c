// What only the Win32 side of the sound holds.
#pragma once

#include <windows.h>

#include "window/timer_variables.h"

namespace tw {

// The scheduler starter's whole world: the window its timer belongs to and
// the variable that keeps the timer's id.
struct SchedulerStarterJob {
    HWND clock = nullptr;
    TimerVariables* timers = nullptr;
};

struct SoundWin {
    HWND voiceInfoWindow = nullptr; // the voice pack dialog while it is open
    SchedulerStarterJob schedulerJob;
};

} // namespace tw
