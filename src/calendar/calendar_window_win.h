// The calendar window's part in the start and the stop, and what only the
// Win32 side of the calendar holds. Until the calendar lands there is no
// calendar window: "Calendar Background" is never loaded.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "calendar/calendar_window_state.h"
#include "config/clock_config.h"
#include "frame/start_record.h"

namespace tw {

struct CalendarWindowWin {
    HWND window = nullptr;
    // The clock window's one tool in the host's tooltip control, the date:
    // all zero until the first date change fills it; the stop removes the
    // tool with the same record.
    TOOLINFOA dateTip{};
    char dateTipText[262] = {};
};

// Start step 17: registers "TickwellCal" and creates the calendar window when
// its background is loaded and the calendar is on. False only when the class
// can't be registered: the start then ends with the clock hidden.
bool CreateCalendarWindow(CalendarWindowWin& calendarWin, StartRecord& start);

// Start step 23: shows and places the calendar as "Show Build-in Calendar" asks.
void ShowCalendarAtStart(CalendarWindowWin& calendarWin, CalendarWindowState& calendar,
                         ClockConfig& config);

// The date change of the tick: the clock's date tool in the host's tooltip
// control shows `text`, added the first time, updated afterwards.
void SetDateTooltip(CalendarWindowWin& calendarWin, const HostInfo& host, HWND clock,
                    HINSTANCE instance, const std::string& text);

// Shows or hides the calendar window when it is not so already.
void ShowCalendarWindow(CalendarWindowState& calendar, HWND window);
void HideCalendarWindow(CalendarWindowState& calendar, HWND window);

// A new frame of the calendar; nothing while a full-screen application is
// in front, while it is dragged or when there is no calendar window.
void RedrawCalendar(const CalendarWindowState& calendar, HWND window, bool fullscreenActive);

// Stop step 12a: the date tool leaves the host's tooltip control.
void RemoveDateTooltip(CalendarWindowWin& calendarWin, const HostInfo& host);

// Stop step 12k: destroys the calendar window and unregisters its class.
void DestroyCalendarWindow(CalendarWindowWin& calendarWin, StartRecord& start);

} // namespace tw
