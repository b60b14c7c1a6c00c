// The calendar window's part in the start and the stop, and what only the
// Win32 side of the calendar holds.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <string>

#include "calendar/calendar_window_state.h"
#include "config/clock_config.h"
#include "base/start_record.h"

namespace tw {

struct CalendarWindowWin {
    HWND window = nullptr;
    // The clock window's one tool in the host's tooltip control, the date:
    // all zero until the first date change fills it; the stop removes the
    // tool with the same record.
    TOOLINFOA dateTip{};
    FixedText dateTipText = {};
};

// Start step 17a: the class "TickwellCal", with the clock's class settings.
// False when it can't be registered: the start then ends with the clock hidden.
// The procedure is the hub's.
bool RegisterCalendarClass(StartRecord& start, WNDPROC procedure);

// Start step 17e: the window on the desktop or as a popup ("Calendar
// Z-Order"), at (kKeyCalendarXPos, kKeyCalendarYPos), as large as its
// background picture; null when it can't be made.
HWND MakeCalendarWindow(const ClockConfig& config, const HostInfo& host, HINSTANCE instance,
                        std::uint32_t layeredExStyle, std::uint32_t ghostBit, int width,
                        int height);

// The date change of the tick: the clock's date tool in the host's tooltip
// control shows `text`, added the first time, updated afterwards.
void SetDateTooltip(CalendarWindowWin& calendarWin, const HostInfo& host, HWND clock,
                    HINSTANCE instance, const std::string& text);

// Shows or hides the calendar window when it is not so already.
void ShowCalendarWindow(CalendarWindowState& calendar, HWND window);
void HideCalendarWindow(CalendarWindowState& calendar, HWND window);

// Stop step 12a: the date tool leaves the host's tooltip control.
void RemoveDateTooltip(CalendarWindowWin& calendarWin, const HostInfo& host);

// Stop step 12k: destroys the calendar window and unregisters its class.
void DestroyCalendarWindow(CalendarWindowWin& calendarWin, StartRecord& start);

} // namespace tw
