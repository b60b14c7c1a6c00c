// The runtime's one-time initialisations without the thread library's
// bookkeeping. The C++ runtime's unwinder calls pthread_once while the DLL
// loads; the thread library answers by giving the loading (host) thread a
// record with a duplicated thread handle and an event, which it never frees
// when the DLL is unloaded: two handles lost in the host per load. The link
// sends those calls here (--wrap=pthread_once).
#include <windows.h>

namespace {

constexpr LONG kNotRun = 0, kRunning = 1, kDone = 2;

} // namespace

extern "C" int __wrap_pthread_once(volatile LONG* once, void (*init)()) {
    if (InterlockedCompareExchange(once, kRunning, kNotRun) == kNotRun) {
        init();
        InterlockedExchange(once, kDone);
        return 0;
    }
    // Another thread runs it: wait until it has finished.
    while (InterlockedCompareExchange(once, kDone, kDone) != kDone)
        Sleep(0);
    return 0;
}
