// The minute scheduler's timer callbacks, run on the clock window's thread,
// and the thread that installs the scheduler's timer.
#pragma once

#include <windows.h>

namespace tw {

// TIMER_SCHEDULER, every second: alarms, chimes and speech.
void CALLBACK SchedulerTick(HWND window, UINT message, UINT_PTR id, DWORD time);

// TIMER_STARTUP, once ten seconds after the start: the saved guards take over.
void CALLBACK StartupHandOver(HWND window, UINT message, UINT_PTR id, DWORD time);

// The scheduler starter (parameter: its SchedulerStarterJob): installs
// TIMER_SCHEDULER on the clock window and ends.
DWORD WINAPI SchedulerStarterThread(void* job);

} // namespace tw
