#pragma once
// The system as a week's run shows it to the plugin: its clock reads a time the test sets, its
// window timers are run by the test instead of the system, and its sounds are recorded instead
// of played. The plugin's import slots are pointed at stand-ins that pass on what they do not
// replace, stacked over whatever the slots held (an import ledger's recorders), so the ledger
// still sees every timer, thread and module.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "import_patch.h"

namespace weektest {

// One PlaySoundA call of the plugin, on whichever thread made it.
struct SoundCall {
    std::string name;        // "" for a stop (a null name)
    bool fromModule = false; // a resource of a module other than the plugin: a word of the pack
    DWORD flags = 0;
};

// A window timer the plugin set, as the system would run it.
struct SimTimer {
    HWND window = nullptr;
    UINT_PTR id = 0;
    UINT period = 0;
    TIMERPROC callback = nullptr;
    std::int64_t dueMs = 0;
    std::uint64_t order = 0; // when it was set, for timers due at one moment
};

class SimulatedSystem {
public:
    // One at a time; `plugin` is the loaded Tickwell.dll.
    explicit SimulatedSystem(HMODULE plugin);
    ~SimulatedSystem();
    SimulatedSystem(const SimulatedSystem&) = delete;
    SimulatedSystem& operator=(const SimulatedSystem&) = delete;

    bool Patched() const { return patched_; } // every slot this run needs was found

    // The moment every later read of the clock answers, and the simulated milliseconds the
    // timers count in.
    void SetNow(std::int64_t ms, const SYSTEMTIME& local);

    // The timers due at `ms`, in the order the system would run them; each is due again one
    // period later (once, however late: the system does not queue up missed periods).
    std::vector<SimTimer> TakeDue(std::int64_t ms);
    // After a sleep: every running timer is due at once, one time.
    void DueNow(std::int64_t ms);
    // Runs one timer as the system's dispatch does.
    static void Fire(const SimTimer& timer);
    bool Running(UINT_PTR id) const;

    // What the plugin did since the last look.
    std::vector<SoundCall> TakeSounds();
    std::vector<std::string> TakeDateTips(); // texts it gave the host's date tool

    // Waits, running this thread's messages, until every thread the plugin started has ended;
    // `each` runs between looks (it may close the plugin's dialogs). False on time-out.
    bool WaitForThreads(DWORD timeoutMs, void (*each)(void*), void* context);

private:
    harness::ImportPatch patch_;
    bool patched_ = false;
};

// The threads of this process now (a Toolhelp snapshot).
int ProcessThreads();
// The process's private bytes.
std::uint64_t PrivateBytes();

} // namespace weektest
