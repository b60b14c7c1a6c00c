#include "simulated_system.h"

#include <commctrl.h>
#include <mmsystem.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>

namespace weektest {

namespace {

// The stand-ins have the system's signatures and reach the run through these. A slim lock
// makes no handle, and the stand-ins run on the plugin's threads too.
SRWLOCK lock = SRWLOCK_INIT;

struct Guard {
    Guard() { AcquireSRWLockExclusive(&lock); }
    ~Guard() { ReleaseSRWLockExclusive(&lock); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
};

HMODULE plugin = nullptr;
SYSTEMTIME now{};
std::int64_t nowMs = 0;
std::uint64_t setCount = 0;
std::vector<SimTimer> timers;
std::vector<SoundCall> sounds;
std::vector<std::string> dateTips;
std::vector<HANDLE> threads; // our duplicates of the plugin's thread handles

struct Previous {
    decltype(&GetLocalTime) getLocalTime;
    decltype(&SetTimer) setTimer;
    decltype(&KillTimer) killTimer;
    decltype(&PlaySoundA) playSoundA;
    decltype(&SendMessageA) sendMessageA;
    decltype(&CreateThread) createThread;
} previous;

void WINAPI SimGetLocalTime(SYSTEMTIME* time) {
    Guard g;
    *time = now;
}

UINT_PTR WINAPI SimSetTimer(HWND window, UINT_PTR id, UINT period, TIMERPROC callback) {
    // The system's own timer is set too, so the books and the ids are the system's, but it
    // would first come due in 24 days.
    const UINT_PTR result = previous.setTimer(window, id, USER_TIMER_MAXIMUM, callback);
    if (result == 0)
        return 0;
    Guard g;
    // The returned id is kept, not the one asked for: with a null window the system picks its own.
    // Set at 1000 with a period of 250, the timer is first due at 1250.
    SimTimer timer{window, result, period, callback, nowMs + period, ++setCount};
    auto same = std::find_if(timers.begin(), timers.end(), [&](const SimTimer& t) {
        return t.window == window && t.id == result;
    });
    if (same != timers.end())
        *same = timer; // set again: its period starts over
    else
        timers.push_back(timer);
    return result;
}

BOOL WINAPI SimKillTimer(HWND window, UINT_PTR id) {
    {
        Guard g;
        timers.erase(
            std::remove_if(timers.begin(), timers.end(),
                           [&](const SimTimer& t) { return t.window == window && t.id == id; }),
            timers.end());
    }
    return previous.killTimer(window, id);
}

BOOL WINAPI SimPlaySoundA(LPCSTR name, HMODULE module, DWORD flags) {
    SoundCall call;
    call.flags = flags;
    // A name whose high word is zero is a resource number, not a pointer, and is recorded as text:
    // 5 becomes "#5".
    if (name != nullptr)
        call.name = HIWORD(name) != 0 ? name : "#" + std::to_string(LOWORD(name));
    call.fromModule = (flags & SND_RESOURCE) != 0 && module != nullptr && module != plugin;
    Guard g;
    sounds.push_back(call);
    return TRUE; // played at once: a week's sounds take no real time
}

LRESULT WINAPI SimSendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == TTM_ADDTOOLA || message == TTM_UPDATETIPTEXTA) {
        const auto* tool = reinterpret_cast<const TOOLINFOA*>(lParam);
        if (tool != nullptr && tool->lpszText != nullptr && HIWORD(tool->lpszText) != 0) {
            Guard g;
            dateTips.emplace_back(tool->lpszText);
        }
    }
    return previous.sendMessageA(window, message, wParam, lParam);
}

HANDLE WINAPI SimCreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stack,
                              LPTHREAD_START_ROUTINE start, LPVOID param, DWORD flags, LPDWORD id) {
    HANDLE thread = previous.createThread(security, stack, start, param, flags, id);
    HANDLE copy = nullptr;
    // The plugin may close its own handle at any time, so the wait needs a duplicate that stays
    // valid; the right to synchronize is enough for it.
    if (thread != nullptr && DuplicateHandle(GetCurrentProcess(), thread, GetCurrentProcess(),
                                             &copy, SYNCHRONIZE, FALSE, 0)) {
        Guard g;
        threads.push_back(copy);
    }
    return thread;
}

void PumpAll() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

} // namespace

SimulatedSystem::SimulatedSystem(HMODULE module) : patch_(module) {
    {
        Guard g;
        plugin = module;
        now = {};
        nowMs = 0;
        setCount = 0;
        timers.clear();
        sounds.clear();
        dateTips.clear();
        threads.clear();
    }
    // The chain stops at the first function without a slot, which leaves patched_ false and the
    // later slots untouched.
    patched_ =
        patch_.Chain("kernel32.dll", "GetLocalTime", &SimGetLocalTime, previous.getLocalTime) > 0 &&
        patch_.Chain("user32.dll", "SetTimer", &SimSetTimer, previous.setTimer) > 0 &&
        patch_.Chain("user32.dll", "KillTimer", &SimKillTimer, previous.killTimer) > 0 &&
        patch_.Chain("winmm.dll", "PlaySoundA", &SimPlaySoundA, previous.playSoundA) > 0 &&
        patch_.Chain("user32.dll", "SendMessageA", &SimSendMessageA, previous.sendMessageA) > 0 &&
        patch_.Chain("kernel32.dll", "CreateThread", &SimCreateThread, previous.createThread) > 0;
}

SimulatedSystem::~SimulatedSystem() {
    Guard g;
    for (HANDLE thread : threads)
        CloseHandle(thread);
    threads.clear();
    timers.clear();
}

void SimulatedSystem::SetNow(std::int64_t ms, const SYSTEMTIME& local) {
    Guard g;
    nowMs = ms;
    now = local;
}

std::vector<SimTimer> SimulatedSystem::TakeDue(std::int64_t ms) {
    Guard g;
    std::vector<SimTimer> due;
    for (SimTimer& t : timers) {
        if (t.dueMs <= ms) {
            due.push_back(t);
            // With a period of 1000, a timer due at 5000 and taken at 5000 is next due at 6000.
            // Taken at 20000 it is next due at 20001, so the missed periods give one run, and a
            // second call for the same moment does not return it again.
            t.dueMs = std::max(t.dueMs + t.period, ms + 1);
        }
    }
    // The copies still carry the due times from before the step above, so late timers run in the
    // order they fell due.
    std::sort(due.begin(), due.end(), [](const SimTimer& a, const SimTimer& b) {
        return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.order < b.order;
    });
    return due;
}

// Taking the smaller time leaves a timer that is already overdue at its earlier moment, so it
// keeps its place in TakeDue's order.
void SimulatedSystem::DueNow(std::int64_t ms) {
    Guard g;
    for (SimTimer& t : timers)
        t.dueMs = std::min(t.dueMs, ms);
}

void SimulatedSystem::Fire(const SimTimer& timer) {
    if (timer.callback != nullptr)
        timer.callback(timer.window, WM_TIMER, timer.id, GetTickCount());
    else
        SendMessageA(timer.window, WM_TIMER, timer.id, 0);
}

// Looks at the id alone, so a timer of any window with that id counts.
bool SimulatedSystem::Running(UINT_PTR id) const {
    Guard g;
    return std::any_of(timers.begin(), timers.end(), [&](const SimTimer& t) { return t.id == id; });
}

std::vector<SoundCall> SimulatedSystem::TakeSounds() {
    Guard g;
    std::vector<SoundCall> out;
    // The swap hands over and empties the list under one lock, so a sound recorded by another
    // thread lands either in this batch or in the next.
    out.swap(sounds);
    return out;
}

std::vector<std::string> SimulatedSystem::TakeDateTips() {
    Guard g;
    std::vector<std::string> out;
    out.swap(dateTips);
    return out;
}

// Each round pumps messages first, since a plugin thread may be waiting for this one to answer.
// The time limit is checked after a look, so even a limit of 0 gives one full round.
bool SimulatedSystem::WaitForThreads(DWORD timeoutMs, void (*each)(void*), void* context) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        PumpAll();
        std::vector<HANDLE> ended;
        bool left = false;
        {
            Guard g;
            for (auto it = threads.begin(); it != threads.end();) {
                if (WaitForSingleObject(*it, 0) == WAIT_OBJECT_0) {
                    ended.push_back(*it);
                    it = threads.erase(it);
                } else {
                    ++it;
                }
            }
            left = !threads.empty();
        }
        for (HANDLE thread : ended)
            CloseHandle(thread);
        if (!left) {
            // Each thread posted its "done" message before it ended: the plugin closes its
            // handle on it, so the next start of that thread is not refused.
            PumpAll();
            return true;
        }
        if (each != nullptr)
            each(context);
        if (GetTickCount64() > deadline)
            return false;
        // Sleeps for at most a millisecond, or until a message arrives, so the loop neither spins
        // nor delays the plugin's messages.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
}

int ProcessThreads() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    THREADENTRY32 entry{};
    // Thread32First fails unless the size is set. The snapshot covers the whole system, hence the
    // test on the owner below.
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
    CloseHandle(snapshot);
    return count;
}

std::uint64_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    // The extended structure goes through the pointer type of the plain one; the size tells the
    // system which was passed. A failed query gives 0.
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(),
                              reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters))
        return 0;
    // Wine may leave the private bytes out; its commit charge is the same figure.
    return counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage;
}

} // namespace weektest
