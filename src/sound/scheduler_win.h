// The minute scheduler's timer callbacks, run on the clock window's thread.
#pragma once

#include <windows.h>

namespace tw {

// TIMER_SCHEDULER, every second: alarms, chimes and speech.
void CALLBACK SchedulerTick(HWND window, UINT message, UINT_PTR id, DWORD time);

// TIMER_STARTUP, once ten seconds after the start: the saved guards take over.
void CALLBACK StartupHandOver(HWND window, UINT message, UINT_PTR id, DWORD time);

} // namespace tw
