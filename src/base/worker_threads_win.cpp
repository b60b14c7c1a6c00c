/*
 * Starts and ends worker threads by their handles, with one table pairing each handle with its
 * done message. A null handle marks a free slot: starting fills it, and finishing waits, closes
 * and nulls it, so finishing twice is harmless.
 */
#include "base/worker_threads_win.h"

#include "base/plugin_messages.h"

namespace tw {

const WorkerThreadRow kWorkerThreads[7] = {
    {&WorkerThreadsWin::alarmImport, MSG_ALARM_IMPORT_DONE},
    {&WorkerThreadsWin::voiceLoad, MSG_VOICE_LOAD_DONE},
    {&WorkerThreadsWin::alarmDialog, MSG_ALARM_DIALOG_DONE},
    {&WorkerThreadsWin::talk, MSG_SPEAK_DONE},
    {&WorkerThreadsWin::schedulerStarter, 0},
    {&WorkerThreadsWin::voiceInfo, MSG_VOICE_DIALOG_DONE},
    {&WorkerThreadsWin::alarmTest, MSG_ALARM_TEST_DONE},
};

namespace {

// Runs the handlers of messages other threads have sent to this one.
void HandleSentMessages() {
    MSG message;
    // The peek itself runs the sent messages' handlers; PM_NOREMOVE leaves posted messages queued.
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

} // namespace

const WorkerThreadRow* WorkerThreadOfMessage(UINT message) {
    for (const WorkerThreadRow& row : kWorkerThreads) {
        if (row.doneMessage != 0 && row.doneMessage == message)
            return &row;
    }
    return nullptr;
}

// True also when the handle was already held; body and job are then ignored.
bool StartWorkerThread(HANDLE& handle, LPTHREAD_START_ROUTINE body, void* job) {
    if (handle == nullptr)
        handle = CreateThread(nullptr, 0, body, job, 0, nullptr);
    return handle != nullptr;
}

void FinishWorkerThread(HANDLE& handle) {
    if (handle == nullptr)
        return;
    // With one handle, WAIT_OBJECT_0 + 1 means a sent message arrived; any other result, failure
    // included, ends the wait.
    while (MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_SENDMESSAGE) ==
           WAIT_OBJECT_0 + 1)
        HandleSentMessages();
    CloseHandle(handle);
    handle = nullptr;
}

void FinishAllWorkerThreads(WorkerThreadsWin& threads) {
    for (const WorkerThreadRow& row : kWorkerThreads)
        FinishWorkerThread(threads.*row.handle);
}

void WaitUntilClear(const std::atomic<bool>& flag) {
    while (flag.load()) {
        // With no handles this sleeps 1 ms, or less when a message is sent.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_SENDMESSAGE);
        HandleSentMessages();
    }
}

} // namespace tw
