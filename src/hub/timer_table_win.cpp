/*
 * Starts, stops and queries the window timers by id, with one table as the source of each timer's
 * settings. A lookup turns the id into a row, the row's owner picks the clock or calendar window,
 * and its member pointer picks the variable in TimerVariables. A nonzero variable means that the
 * timer runs; an id without a row changes nothing.
 */
#include "hub/timer_table_win.h"

#include "base/window_timer_win.h"
#include "hub/scheduler_win.h"
#include "base/timer_ids.h"
#include "hub/window_ops_win.h"

namespace tw {

// A row with a null callback has its WM_TIMER handled by the window's own procedure. A period of
// 0, as for TIMER_CLICK, stands for the user's double-click time, read at each start.
const TimerRow kTimers[8] = {
    {TIMER_STARTUP, TimerOwner::Clock, kStartupDelayMs, StartupHandOver, &TimerVariables::startup},
    {TIMER_TICK, TimerOwner::Clock, kTickPeriodMs, nullptr, &TimerVariables::tick},
    {TIMER_CLICK, TimerOwner::Clock, 0, ClickDecisionTimer, &TimerVariables::click},
    {TIMER_GHOST, TimerOwner::Clock, kGhostPeriodMs, nullptr, &TimerVariables::ghost},
    {TIMER_HOVER, TimerOwner::Clock, kHoverPeriodMs, nullptr, &TimerVariables::hover},
    {TIMER_CALENDAR_HOVER, TimerOwner::Calendar, kHoverPeriodMs, nullptr,
     &TimerVariables::calendarHover},
    {TIMER_SCHEDULER, TimerOwner::Clock, kSchedulerPeriodMs, SchedulerTick,
     &TimerVariables::scheduler},
    {TIMER_CALENDAR_GHOST, TimerOwner::Calendar, kGhostPeriodMs, nullptr,
     &TimerVariables::calendarGhost},
};

namespace {

const TimerRow* RowOf(std::uintptr_t id) {
    for (const TimerRow& row : kTimers) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

HWND WindowOf(const TimerRow& row, const TimerWindows& windows) {
    return row.owner == TimerOwner::Clock ? windows.clock : windows.calendar;
}

} // namespace

bool StartTimer(TimerVariables& timers, const TimerWindows& windows, std::uintptr_t id) {
    const TimerRow* row = RowOf(id);
    HWND window = row != nullptr ? WindowOf(*row, windows) : nullptr;
    if (window == nullptr)
        return false;
    std::atomic<std::uintptr_t>& variable = timers.*row->variable;
    // A second SetTimer with the same id would begin the period anew, so a running timer is left
    // alone and reported as started.
    if (variable.load() != 0)
        return true;
    const UINT period = row->periodMs != 0 ? row->periodMs : GetDoubleClickTime();
    // SetTimer returns 0 on failure, so the variable still reads as not running and a later call
    // can try again.
    variable = SetTimer(window, row->id, period, row->callback);
    return variable.load() != 0;
}

void StopTimer(TimerVariables& timers, const TimerWindows& windows, std::uintptr_t id) {
    if (const TimerRow* row = RowOf(id))
        StopTimer(WindowOf(*row, windows), timers.*row->variable);
}

bool TimerRuns(const TimerVariables& timers, std::uintptr_t id) {
    const TimerRow* row = RowOf(id);
    return row != nullptr && (timers.*row->variable).load() != 0;
}

void StopAllTimers(TimerVariables& timers, const TimerWindows& windows) {
    for (const TimerRow& row : kTimers)
        StopTimer(WindowOf(row, windows), timers.*row.variable);
}

} // namespace tw
