// One row of the timer table: a timer's id, the window it belongs to, its
// period, its callback and its variable. The table itself is the hub's,
// which knows the callbacks.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "base/timer_variables.h"

namespace tw {

enum class TimerOwner { Clock, Calendar };

struct TimerRow {
    std::uintptr_t id;
    TimerOwner owner;
    UINT periodMs;      // 0: the system's double-click time
    TIMERPROC callback; // null: WM_TIMER to the window
    std::atomic<std::uintptr_t> TimerVariables::*variable;
};

// The two windows that carry timers.
struct TimerWindows {
    HWND clock = nullptr;
    HWND calendar = nullptr;
};

} // namespace tw
