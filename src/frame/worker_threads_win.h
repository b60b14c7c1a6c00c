// Worker threads: at most one per handle variable. Only the window thread
// starts them and closes their handles.
#pragma once

#include <windows.h>

#include <atomic>

#include "frame/plugin_state.h"

namespace tw {

// Starts `body` with the plugin state unless the variable already holds a
// thread; false when no thread runs afterwards.
bool StartWorkerThread(HostHandle& handle, LPTHREAD_START_ROUTINE body, PluginState& state);

// Waits until the thread has really ended, then closes and zeroes the handle.
// A thread that posted its "done" message may still be running its last
// instructions, which are plugin code: the module must outlive them.
void FinishWorkerThread(HostHandle& handle);

// Polls a flag written by another thread until it is clear; no time limit.
void WaitUntilClear(const std::atomic<bool>& flag);

// The scheduler starter: installs TIMER_SCHEDULER on the clock window and ends.
DWORD WINAPI SchedulerStarterThread(void* state);

} // namespace tw
