/*
 * Puts the clock and its calendar at fixed places, reads the calendar back from the screen and the
 * host log, and drives it with real system input. The menu part needs two threads: the test's
 * thread sends the right click and stays in the menu's loop, while a picker thread started
 * beforehand reads the items and ends the menu by a click or Esc. Screen reads wait until the
 * picture holds still, and the message hook keeps its state in statics shared by the whole
 * process.
 */
#include "calendar_rig.h"

#include <algorithm>

#include "real_input.h"

#include <cstdio>

namespace caltest {

// The lines of `more` go last, so a key given there again, such as "Lock Mode=0", comes after the
// rig's own "Lock Mode=1".
std::string CalendarConfig(int mode, const std::vector<std::string>& more) {
    std::vector<std::string> lines = {"Clock Z-Order=1",
                                      "Lock Mode=1",
                                      "XPos=" + std::to_string(kClockX),
                                      "YPos=" + std::to_string(kClockY),
                                      "Show Build-in Calendar=" + std::to_string(mode),
                                      "Calendar XPos=" + std::to_string(kCalendarX),
                                      "Calendar YPos=" + std::to_string(kCalendarY)};
    lines.insert(lines.end(), more.begin(), more.end());
    return harness::DefaultSkinConfig(lines);
}

bool CalendarRun::StartBoth() {
    // Parked before the start, so that a cursor left over the clock cannot bring up a hover
    // calendar.
    clocktest::ParkCursor();
    if (!Start() || Clock() == nullptr)
        return false;
    // The first tick: the month and the date tooltip.
    return harness::PumpTicks(Clock(), 1, 1, 10000);
}

HWND CalendarRun::Calendar() const {
    const std::vector<HWND> windows = Windows("TickwellCal");
    return windows.empty() ? nullptr : windows.front();
}

RECT CalendarRun::CalendarRect() const {
    RECT r = {};
    // Without a calendar window the rectangle stays all zero.
    if (HWND calendar = Calendar())
        GetWindowRect(calendar, &r);
    return r;
}

bool Visible(HWND window) {
    return window != nullptr && IsWindowVisible(window) != FALSE;
}

harness::ScreenPixels WindowPixels(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return harness::ReadScreen(r);
}

// Messages are pumped between the reads so the window can go on painting. After 30 rounds, about 3
// seconds, the last read is returned even if the picture never settled.
harness::ScreenPixels SettledPixels(HWND window) {
    harness::ScreenPixels last = WindowPixels(window);
    for (int i = 0; i < 30; ++i) {
        harness::PumpFor(100);
        harness::ScreenPixels now = WindowPixels(window);
        if (now.pixels == last.pixels)
            return now;
        last = std::move(now);
    }
    return last;
}

std::vector<std::pair<std::string, std::string>> CalendarPositionWrites(const std::string& log) {
    std::vector<std::pair<std::string, std::string>> positions;
    for (const auto& write : harness::LoggedWrites(log, "Tickwell")) {
        if (write.first == "Calendar XPos" || write.first == "Calendar YPos")
            positions.push_back(write);
    }
    return positions;
}

void SendWheel(int delta) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    // A turn towards the user is negative: -120 goes in as 0xFFFFFF88 and is read back as signed.
    input.mi.mouseData = static_cast<DWORD>(delta);
    SendInput(1, &input, sizeof input);
}

void SendMiddleClick() {
    INPUT clicks[2] = {};
    clicks[0].type = clicks[1].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_MIDDLEDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_MIDDLEUP;
    SendInput(1, &clicks[0], sizeof(INPUT));
    Sleep(60);
    SendInput(1, &clicks[1], sizeof(INPUT));
}

namespace {

// How long a right click has to bring its menu before it counts as lost.
constexpr DWORD kMenuShowsMs = 5000;

// Sends one edge only; a full key press takes two calls, down and then up.
void SendKey(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

void SendLeftClick() {
    INPUT clicks[2] = {};
    clicks[0].type = clicks[1].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &clicks[0], sizeof(INPUT));
    Sleep(60);
    SendInput(1, &clicks[1], sizeof(INPUT));
}

std::vector<MenuItemSeen> ReadMenu(HMENU menu) {
    std::vector<MenuItemSeen> items;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
        // The buffer is zeroed for each item, so an item without a string reads as empty text.
        info.dwTypeData = text;
        info.cch = sizeof text - 1;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info))
            continue;
        MenuItemSeen item;
        item.separator = (info.fType & MFT_SEPARATOR) != 0;
        // A separator is kept in the list, with id 0 and no text, so the order of the items stays
        // visible to the test.
        if (!item.separator) {
            item.id = info.wID;
            item.text = text;
            item.checked = (info.fState & MFS_CHECKED) != 0;
            item.radio = (info.fType & MFT_RADIOCHECK) != 0;
            item.isDefault = (info.fState & MFS_DEFAULT) != 0;
        }
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace

// The thread starts while the object is being built. `thread_` is declared last, so the items and
// both flags are ready before Run touches them.
MenuPicker::MenuPicker(UINT pick) : thread_([this, pick] { Run(pick); }) {}

MenuPicker::~MenuPicker() {
    thread_.join();
}

// Runs on the picker's thread. `items_` is plain data, written before `done_` is set, so other
// threads may read it only once Done() is true.
void MenuPicker::Run(UINT pick) {
    HMENU menu = nullptr;
    HWND window = nullptr;
    // Only a menu of this process: a click that went to another program's window may open its
    // menu, whose handle reads as nothing here.
    harness::PumpUntil([&] { return (window = harness::ShownMenu(&menu)) != nullptr; },
                       kMenuShowsMs);
    if (window != nullptr) {
        items_ = ReadMenu(menu); // at once, while it surely stands
        shown_ = !items_.empty();
        Sleep(200); // as a user looks before choosing
        int index = -1;
        // A pick of 0 matches nothing, separators included, and leads to Esc. With ids 10, 0, 40 a
        // pick of 40 gives index 2.
        for (size_t k = 0; k < items_.size(); ++k)
            index = pick != 0 && items_[k].id == pick ? static_cast<int>(k) : index;
        RECT item = {};
        if (index >= 0 && GetMenuItemRect(nullptr, menu, static_cast<UINT>(index), &item)) {
            harness::MoveCursorTo((item.left + item.right) / 2, (item.top + item.bottom) / 2);
            Sleep(150);
            SendLeftClick();
        } else {
            // Also reached when the item's rectangle can't be had: the menu must close, or the
            // thread tracking it would stay in its loop.
            SendKey(VK_ESCAPE, false);
            SendKey(VK_ESCAPE, true);
        }
    }
    // Set on every path, also when no menu came, so that a caller waiting on Done() goes on.
    done_ = true;
}

std::vector<MenuItemSeen> PickFromCalendarMenu(POINT at, UINT pick) {
    // On a busy display a click is now and then lost on its way; a second one opens the same
    // menu.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        // Made before the click, since this thread is held by the menu's loop once the menu opens.
        // Its destructor joins the thread before the next attempt makes another.
        MenuPicker picker(pick);
        harness::InputScript open;
        open.MoveTo(at.x, at.y).RightClick();
        clocktest::RunInput(open);
        // Longer than the picker's own 5 second wait plus its short sleeps.
        harness::PumpUntil([&] { return picker.Done(); }, 15000);
        if (picker.Shown()) {
            // This thread has left the menu's loop and handled the command it posted.
            harness::PumpUntil([] { return harness::ShownMenu() == nullptr; }, 5000);
            return picker.Items();
        }
        // What stood under the click, for the log: a lost click, or another program's window.
        POINT cursor{};
        GetCursorPos(&cursor);
        HWND under = WindowFromPoint(at);
        char name[64] = {};
        GetClassNameA(under, name, sizeof name);
        DWORD process = 0;
        GetWindowThreadProcessId(under, &process);
        std::fprintf(stderr,
                     "no menu of ours after right click %d at (%ld, %ld): cursor at (%ld, %ld), "
                     "under it \"%s\" of %s\n",
                     attempt, at.x, at.y, cursor.x, cursor.y, name,
                     process == GetCurrentProcessId() ? "this process" : "another process");
    }
    return {};
}

// The watched window and the list are static, so only one object may live at a time; a second
// would take over both.
MouseMessages::MouseMessages(HWND window) {
    watched = window;
    seen.clear();
    // A WH_GETMESSAGE hook sees messages as they are taken from the queue, not those sent straight
    // to the window procedure.
    hook_ = SetWindowsHookExA(WH_GETMESSAGE, Hook, nullptr, GetCurrentThreadId());
}

MouseMessages::~MouseMessages() {
    if (hook_ != nullptr)
        UnhookWindowsHookEx(hook_);
    watched = nullptr;
}

bool MouseMessages::Seen(UINT message) const {
    return std::find(seen.begin(), seen.end(), message) != seen.end();
}

void MouseMessages::Clear() {
    seen.clear();
}

LRESULT CALLBACK MouseMessages::Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const MSG* message = reinterpret_cast<const MSG*>(lParam);
        // Two ranges: the mouse over the window's frame, then over its client area, the wheel
        // included.
        const bool mouse =
            (message->message >= WM_NCMOUSEMOVE && message->message <= WM_NCXBUTTONDBLCLK) ||
            (message->message >= WM_MOUSEFIRST && message->message <= WM_MOUSELAST);
        if (mouse && message->hwnd == watched)
            seen.push_back(message->message);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A calendar at (120, 330) gives the point (126, 430).
POINT MarginOf(const RECT& r) {
    return {r.left + 6, r.top + 100};
}

} // namespace caltest
