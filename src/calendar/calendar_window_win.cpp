/*
 * Creates, shows, hides and destroys the calendar's Win32 window and keeps the date tool in the
 * host's tooltip control. The class must be registered before MakeCalendarWindow runs, and
 * StartRecord carries that fact to DestroyCalendarWindow. One TOOLINFOA record in
 * CalendarWindowWin serves the tool from its adding to its removal, so its contents must be kept
 * between calls.
 */
#include "calendar/calendar_window_win.h"

#include <cstddef>
#include <cstring>

#include "calendar/calendar_tick.h"
#include "clock/clock_placement.h"

namespace tw {

namespace {

const char kCalendarClass[] = "TickwellCal";

// The record as the host's tooltip control takes it: up to lParam.
static_assert(offsetof(TOOLINFOA, lParam) + sizeof(LPARAM) == 44);

} // namespace

bool RegisterCalendarClass(StartRecord& start, WNDPROC procedure) {
    WNDCLASSA windowClass{};
    // CS_DBLCLKS is what makes Windows send double-click messages, which bring the calendar back
    // to today's month.
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = static_cast<HINSTANCE>(start.instance);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kCalendarClass;
    start.calendarClassRegistered = RegisterClassA(&windowClass) != 0;
    return start.calendarClassRegistered;
}

HWND MakeCalendarWindow(const ClockConfig& config, const HostInfo& host, HINSTANCE instance,
                        std::uint32_t layeredExStyle, std::uint32_t ghostBit, int width,
                        int height) {
    const WindowPlacement p =
        DesktopOrPopupPlacement(config.calendarZOrder, layeredExStyle, ghostBit,
                                config.calendarXPos, config.calendarYPos, width, height);
    HWND parent =
        p.parent == ParentWindow::Desktop ? static_cast<HWND>(host.desktopWindow) : nullptr;
    return CreateWindowExA(p.exStyle, kCalendarClass, nullptr, p.style, p.x, p.y, p.width, p.height,
                           parent, nullptr, instance, nullptr);
}

void SetDateTooltip(CalendarWindowWin& calendarWin, const HostInfo& host, HWND clock,
                    HINSTANCE instance, const std::string& text) {
    RECT client = {};
    GetClientRect(clock, &client);
    TOOLINFOA& tool = calendarWin.dateTip;
    // A zero cbSize marks a tool not yet added; the add branch below fills it, so later calls send
    // the update message.
    const DateTipPlan plan =
        PlanDateTip(tool.cbSize != 0, {client.left, client.top, client.right, client.bottom}, text);
    // The buffer is cleared first because memcpy copies no terminator; a shorter date would
    // otherwise keep the tail of a longer one. PlanDateTip's cut to 260 characters bounds the
    // copy.
    std::memset(calendarWin.dateTipText, 0, sizeof calendarWin.dateTipText);
    std::memcpy(calendarWin.dateTipText, plan.text.data(), plan.text.size());
    tool.rect = {plan.rect.left, plan.rect.top, plan.rect.right, plan.rect.bottom};
    tool.lpszText = calendarWin.dateTipText;
    UINT message = TTM_UPDATETIPTEXTA;
    if (plan.add) {
        tool.cbSize = TTTOOLINFOA_V2_SIZE;
        tool.uFlags = TTF_CENTERTIP;
        // The control finds a tool by hwnd and uId together, so both stay as set here for the
        // later update and delete messages.
        tool.hwnd = clock;
        tool.uId = 1;
        tool.hinst = instance;
        message = TTM_ADDTOOLA;
    }
    SendMessageA(static_cast<HWND>(host.tipWindow), message, 0, reinterpret_cast<LPARAM>(&tool));
}

void ShowCalendarWindow(CalendarWindowState& calendar, HWND window) {
    if (calendar.visible || window == nullptr)
        return;
    // Shown without activation, so the window the user is working in stays active.
    ShowWindow(window, SW_SHOWNOACTIVATE);
    calendar.visible = true;
}

void HideCalendarWindow(CalendarWindowState& calendar, HWND window) {
    if (!calendar.visible || window == nullptr)
        return;
    ShowWindow(window, SW_HIDE);
    calendar.visible = false;
}

void RemoveDateTooltip(CalendarWindowWin& calendarWin, const HostInfo& host) {
    SendMessageA(static_cast<HWND>(host.tipWindow), TTM_DELTOOLA, 0,
                 reinterpret_cast<LPARAM>(&calendarWin.dateTip));
}

void DestroyCalendarWindow(CalendarWindowWin& calendarWin, StartRecord& start) {
    if (calendarWin.window != nullptr) {
        // The window goes first: UnregisterClassA fails while a window of the class still exists.
        DestroyWindow(calendarWin.window);
        calendarWin.window = nullptr;
    }
    // Whenever it was registered: a class left behind would point at freed
    // code and refuse the next start's registration.
    if (start.calendarClassRegistered) {
        UnregisterClassA(kCalendarClass, static_cast<HINSTANCE>(start.instance));
        start.calendarClassRegistered = false;
    }
}

} // namespace tw
