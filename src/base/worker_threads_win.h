// Worker threads: at most one per handle, each with a job record of what it
// needs. Only the window thread starts them and closes their handles, on
// their "done" message or in the stop.
#pragma once

#include <windows.h>

#include <atomic>

namespace tw {

struct WorkerThreadsWin {
    HANDLE alarmImport = nullptr;
    HANDLE voiceLoad = nullptr;
    HANDLE alarmDialog = nullptr;
    HANDLE talk = nullptr;
    HANDLE schedulerStarter = nullptr;
    HANDLE voiceInfo = nullptr;
    HANDLE alarmTest = nullptr;
};

// Every worker thread once: its handle and the message that reports its end
// (0: none; the scheduler starter's handle waits for the stop). In the order
// the stop closes them.
struct WorkerThreadRow {
    HANDLE WorkerThreadsWin::*handle;
    UINT doneMessage;
};
extern const WorkerThreadRow kWorkerThreads[7];

// The thread whose "done" message this is, or null.
const WorkerThreadRow* WorkerThreadOfMessage(UINT message);

// Starts `body` with `job` unless the variable already holds a thread; false
// when no thread runs afterwards.
bool StartWorkerThread(HANDLE& handle, LPTHREAD_START_ROUTINE body, void* job);

// Waits until the thread has really ended, then closes and zeroes the handle.
// A thread that posted its "done" message may still be running its last
// instructions, which are plugin code: the module must outlive them.
// Messages sent to this thread's windows meanwhile are handled, so a worker
// that sends to them (a message box tells the host) cannot hang the wait.
void FinishWorkerThread(HANDLE& handle);

// The stop: every thread still there, in the table's order.
void FinishAllWorkerThreads(WorkerThreadsWin& threads);

// Polls a flag written by another thread until it is clear, handling sent
// messages meanwhile; no time limit.
void WaitUntilClear(const std::atomic<bool>& flag);

} // namespace tw
