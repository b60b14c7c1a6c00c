// Timer variables: the timer's id while it runs, 0 otherwise. The scheduler's
// is set by its starter thread; all are atomic so one table serves them all.
#pragma once

#include <atomic>
#include <cstdint>

namespace tw {

struct TimerVariables {
    std::atomic<std::uintptr_t> tick{0};
    std::atomic<std::uintptr_t> scheduler{0};
    std::atomic<std::uintptr_t> click{0};
    std::atomic<std::uintptr_t> startup{0};
    std::atomic<std::uintptr_t> ghost{0};
    std::atomic<std::uintptr_t> calendarGhost{0};
    std::atomic<std::uintptr_t> hover{0};
    std::atomic<std::uintptr_t> calendarHover{0};
};

} // namespace tw
