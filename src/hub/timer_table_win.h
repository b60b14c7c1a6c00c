// Every window timer once: its id, the window it belongs to, its period,
// its callback and its variable. Start, stop and the handlers go through
// this table.
#pragma once

#include <cstdint>

#include "base/timer_row_win.h"
#include "base/timer_variables.h"

namespace tw {

// In the order the stop kills them.
extern const TimerRow kTimers[8];

// Starts the timer on its window unless it runs already; false when it
// could not be started (its window is missing, say).
bool StartTimer(TimerVariables& timers, const TimerWindows& windows, std::uintptr_t id);

// Kills the timer and zeroes its variable; nothing when it does not run.
void StopTimer(TimerVariables& timers, const TimerWindows& windows, std::uintptr_t id);

bool TimerRuns(const TimerVariables& timers, std::uintptr_t id);

// The stop: every timer, in the table's order.
void StopAllTimers(TimerVariables& timers, const TimerWindows& windows);

} // namespace tw
