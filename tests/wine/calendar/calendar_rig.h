#pragma once
// What the calendar's tests share: the default skin's clock at a fixed place with its calendar
// in a given mode, the calendar window, and the screen pixels of a window.
#include <windows.h>

#include <string>
#include <vector>

#include "clock_window_rig.h"
#include "plugin_shell.h"

namespace caltest {

constexpr int kClockX = 420;
constexpr int kClockY = 80;
constexpr int kCalendarX = 120;
constexpr int kCalendarY = 330;

// The default skin's clock (locked, so a click is a click) at (kClockX, kClockY) with its
// calendar in "Show Build-in Calendar" `mode` at (kCalendarX, kCalendarY), lines after.
std::string CalendarConfig(int mode, const std::vector<std::string>& more = {});

class CalendarRun : public harness::PluginRun {
public:
    explicit CalendarRun(int mode, const std::vector<std::string>& more = {})
        : PluginRun(CalendarConfig(mode, more)) {}
    // With the cursor parked away: true once the clock stands and its first tick has run.
    bool StartBoth();
    HWND Calendar() const; // the window of class "TickwellCal", or null
    RECT CalendarRect() const;
};

bool Visible(HWND window);

// The window's pixels as the screen shows them now.
harness::ScreenPixels WindowPixels(HWND window);

// The screen pixels of the window once two reads 100 ms apart agree.
harness::ScreenPixels SettledPixels(HWND window);

// The calendar's writes of the host log, in order: ("Calendar XPos", "123") ...
std::vector<std::pair<std::string, std::string>> CalendarPositionWrites(const std::string& log);

// One wheel notch (or several: `delta` is in WHEEL_DELTA units) through the system.
void SendWheel(int delta);

} // namespace caltest
