// Window timers: fixed ids, the window that carries them and their periods.
#pragma once

#include <cstdint>

namespace tw {

constexpr std::uintptr_t TIMER_TICK = 1;           // clock, 1 s, WM_TIMER
constexpr std::uintptr_t TIMER_SCHEDULER = 2;      // clock, 1 s, scheduler callback
constexpr std::uintptr_t TIMER_CLICK = 3;          // clock, double-click time, click decision
constexpr std::uintptr_t TIMER_STARTUP = 4;        // clock, 10 s once, guard hand-over
constexpr std::uintptr_t TIMER_GHOST = 5;          // clock, 200 ms, WM_TIMER
constexpr std::uintptr_t TIMER_CALENDAR_GHOST = 6; // calendar, 200 ms
constexpr std::uintptr_t TIMER_HOVER = 7;          // clock, 400 ms, WM_TIMER
constexpr std::uintptr_t TIMER_CALENDAR_HOVER = 8; // calendar, 400 ms

constexpr std::uint32_t kTickPeriodMs = 1000;
constexpr std::uint32_t kSchedulerPeriodMs = 1000;
constexpr std::uint32_t kStartupDelayMs = 10000;
constexpr std::uint32_t kGhostPeriodMs = 200;
constexpr std::uint32_t kHoverPeriodMs = 400;

} // namespace tw
