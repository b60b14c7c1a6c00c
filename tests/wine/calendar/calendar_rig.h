#pragma once
// What the calendar's tests share: the default skin's clock at a fixed place with its calendar
// in a given mode, the calendar window, and the screen pixels of a window.
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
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

// The middle button pressed and released through the system, where the cursor stands.
void SendMiddleClick();

// One item of a popup menu as the user sees it.
struct MenuItemSeen {
    UINT id = 0;
    std::string text;
    bool separator = false, checked = false, radio = false, isDefault = false;
};

// Waits on a thread of its own for the popup menu this thread is about to track, reads its
// items, and clicks the item with the id `pick` through the system's input, or presses Esc
// when no item has it (0 for none). Gives up when no menu of this process shows in time.
class MenuPicker {
public:
    explicit MenuPicker(UINT pick);
    ~MenuPicker(); // waits for the thread
    MenuPicker(const MenuPicker&) = delete;
    MenuPicker& operator=(const MenuPicker&) = delete;
    bool Done() const { return done_; }
    bool Shown() const { return shown_; } // once Done: a menu of ours showed and was read
    const std::vector<MenuItemSeen>& Items() const { return items_; } // once Done

private:
    void Run(UINT pick);
    std::vector<MenuItemSeen> items_;
    std::atomic<bool> done_{false};
    std::atomic<bool> shown_{false};
    std::thread thread_;
};

// A real right click at `at` opens the calendar's menu and `pick` is chosen in it (0: Esc);
// the chosen command has been handled on return. A click that brought no menu is given again,
// twice at most. The items of the menu, empty when no menu was shown.
std::vector<MenuItemSeen> PickFromCalendarMenu(POINT at, UINT pick);

// The mouse messages this thread takes from its queue for `window` while the object lives.
class MouseMessages {
public:
    explicit MouseMessages(HWND window);
    ~MouseMessages();
    MouseMessages(const MouseMessages&) = delete;
    MouseMessages& operator=(const MouseMessages&) = delete;
    bool Seen(UINT message) const;
    void Clear();

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    static inline HWND watched = nullptr;
    static inline std::vector<UINT> seen;
    HHOOK hook_ = nullptr;
};

// The calendar's margin left of the days, where no day is.
POINT MarginOf(const RECT& calendar);

} // namespace caltest
