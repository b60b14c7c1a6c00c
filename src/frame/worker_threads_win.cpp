#include "frame/worker_threads_win.h"

#include "frame/plugin_global_win.h"
#include "sound/scheduler_win.h"
#include "window/timer_ids.h"

namespace tw {

bool StartWorkerThread(HostHandle& handle, LPTHREAD_START_ROUTINE body, PluginState& state) {
    if (handle == nullptr)
        handle = CreateThread(nullptr, 0, body, &state, 0, nullptr);
    return handle != nullptr;
}

void FinishWorkerThread(HostHandle& handle) {
    if (handle == nullptr)
        return;
    WaitForSingleObject(static_cast<HANDLE>(handle), INFINITE);
    CloseHandle(static_cast<HANDLE>(handle));
    handle = nullptr;
}

void WaitUntilClear(const std::atomic<bool>& flag) {
    while (flag.load())
        Sleep(1);
}

DWORD WINAPI SchedulerStarterThread(void* param) {
    // The timer belongs to the clock window, so its callback runs on the
    // window's thread although it is set here.
    auto& state = *static_cast<PluginState*>(param);
    state.timers.scheduler =
        SetTimer(AsWindow(state.clockWindow), TIMER_SCHEDULER, kSchedulerPeriodMs, SchedulerTick);
    return 0;
}

} // namespace tw
