// Windows docked in the taskbar through HOST_DOCK_ITEM: by end and priority,
// placed before the call returns.
#include "shell_test_support.h"

namespace {

using shelltest::OptionsIn;
using shelltest::RectIn;
using shelltest::SameRect;
using shelltest::ShellScope;

// Sent to the host window with the address of a DockRequest in lParam.
constexpr UINT kHostDockItem = 0x7FE7;

HWND DockChild(HWND taskbar) {
    // Created with no size, so any size found later came from docking. The taskbar has to be the
    // parent, as other windows are refused.
    return CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, taskbar, nullptr,
                           nullptr, nullptr);
}

// Returns 1 when the window was docked and 0 when it was refused. The request can live on the
// stack because SendMessageA does not return before the host has handled it.
LRESULT Dock(shell::Shell* s, HWND window, int end, int priority, int width, int height) {
    tw::DockRequest request = {};
    request.window = window;
    request.taskbarWindow = shell::TaskbarWindow(s);
    request.rect = {0, 0, width, height};
    request.atEnd = end;
    request.reserved20 = -1;
    request.priority = priority;
    return SendMessageA(shell::HostWindow(s), kHostDockItem, 0, reinterpret_cast<LPARAM>(&request));
}

// The dock area in the taskbar's client coordinates.
RECT DockInTaskbar(shell::Shell* s) {
    RECT r = shell::DockArea(s);
    // DockArea answers in screen coordinates. Mapping the rectangle as two points makes it
    // comparable with what RectIn gives for the docked windows.
    MapWindowPoints(nullptr, shell::TaskbarWindow(s), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST(ShellDock, WindowsGoToTheirEndInPriorityOrder) {
    harness::TempDir dir;
    auto options = OptionsIn(dir);
    options.taskbarEdge = 3;
    options.taskbarThickness = 30;
    ShellScope shell(options);
    ASSERT_NE(shell.get(), nullptr);
    const HWND taskbar = shell::TaskbarWindow(shell);
    const RECT dock = DockInTaskbar(shell);
    const int l = dock.left, r = dock.right;

    struct Item {
        int end, priority, width;
        // Far-end windows are laid from r inwards: width 30 starts at r - 30, then 60 at r - 90,
        // then 40 at r - 130. Near-end ones run from l: 50, then 20 at l + 50, then 25 at l + 70.
        int left; // where it is once all are docked
    };
    // Far end: priority 90 nearest to the end, then 50, then 20. Near end:
    // priority 10 twice, in their order of arrival, then 0.
    const Item items[] = {
        {1, 50, 60, r - 90}, {1, 20, 40, r - 130}, {1, 90, 30, r - 30},
        {0, 10, 50, l},      {0, 10, 20, l + 50},  {0, 0, 25, l + 70},
    };
    std::vector<HWND> windows;
    for (const Item& item : items) {
        windows.push_back(DockChild(taskbar));
        ASSERT_EQ(Dock(shell, windows.back(), item.end, item.priority, item.width, 30), 1);
        // Placed before the call returned, with the size asked for.
        const RECT now = RectIn(windows.back(), taskbar);
        // Only the size is checked inside the loop, since a later window of higher priority can
        // still push this one along. Places are compared once all six are docked.
        EXPECT_EQ(now.right - now.left, item.width);
        EXPECT_EQ(now.bottom - now.top, 30);
    }
    for (size_t i = 0; i < std::size(items); ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        EXPECT_TRUE(SameRect(RectIn(windows[i], taskbar),
                             {items[i].left, 0, items[i].left + items[i].width, 30}));
    }
    EXPECT_EQ(shell::GetCounters(shell).dockRequests, 6);
    // The last item docked has priority 0, so this shows that the counters keep the latest
    // request.
    EXPECT_EQ(shell::GetCounters(shell).lastDock.priority, 0);

    // Docked again with a lower priority, the first window moves outwards
    // past the one of priority 20, without a second place of its own.
    ASSERT_EQ(Dock(shell, windows[0], 1, 10, 60, 30), 1);
    // At priority 10 the first window now comes last: 30 pixels for priority 90, then 40 from r -
    // 70 to r - 30, then its own 60 from r - 130 to r - 70.
    EXPECT_TRUE(SameRect(RectIn(windows[1], taskbar), {r - 70, 0, r - 30, 30}));
    EXPECT_TRUE(SameRect(RectIn(windows[0], taskbar), {r - 130, 0, r - 70, 30}));

    // A docked window that goes leaves no gap.
    DestroyWindow(windows[2]);
    // With the 30 pixels at the end gone, both remaining windows move right by 30. No messages are
    // pumped in between, so the layout has to follow within DestroyWindow.
    EXPECT_TRUE(SameRect(RectIn(windows[1], taskbar), {r - 40, 0, r, 30}));
    EXPECT_TRUE(SameRect(RectIn(windows[0], taskbar), {r - 100, 0, r - 40, 30}));
    for (HWND window : windows) {
        // The third window is already destroyed; for it the call just returns FALSE.
        DestroyWindow(window);
    }
}

TEST(ShellDock, VerticalTaskbarsStackWindowsDownwards) {
    harness::TempDir dir;
    auto options = OptionsIn(dir);
    options.taskbarEdge = 0;
    options.taskbarThickness = 40;
    ShellScope shell(options);
    ASSERT_NE(shell.get(), nullptr);
    const HWND taskbar = shell::TaskbarWindow(shell);
    const RECT dock = DockInTaskbar(shell);
    // A plugin asks for its width by the bar's thickness; a narrower one is
    // centred across the bar.
    const HWND wide = DockChild(taskbar);
    const HWND narrow = DockChild(taskbar);
    const HWND top = DockChild(taskbar);
    // On this bar the end and the priority work along the height. The wide window takes the bottom
    // 40 pixels and the narrow one the 30 above them, centred at (40 - 20) / 2 = 10.
    ASSERT_EQ(Dock(shell, wide, 1, 50, 40, 40), 1);
    ASSERT_EQ(Dock(shell, narrow, 1, 40, 20, 30), 1);
    ASSERT_EQ(Dock(shell, top, 0, 50, 40, 25), 1);
    EXPECT_TRUE(SameRect(RectIn(wide, taskbar), {0, dock.bottom - 40, 40, dock.bottom}));
    EXPECT_TRUE(SameRect(RectIn(narrow, taskbar), {10, dock.bottom - 70, 30, dock.bottom - 40}));
    EXPECT_TRUE(SameRect(RectIn(top, taskbar), {0, dock.top, 40, dock.top + 25}));
}

TEST(ShellDock, TheTrayGrowingMovesTheFarEnd) {
    harness::TempDir dir;
    ShellScope shell(OptionsIn(dir));
    ASSERT_NE(shell.get(), nullptr);
    const HWND taskbar = shell::TaskbarWindow(shell);
    const HWND window = DockChild(taskbar);
    ASSERT_EQ(Dock(shell, window, 1, 50, 70, 30), 1);
    const RECT before = RectIn(window, taskbar);

    // A tray icon record needs a window; this one is never shown.
    HWND owner =
        CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    tw::TrayIconRecord record = {};
    record.size = sizeof record;
    record.window = owner;
    record.id = 5;
    record.flags = 7;
    record.icon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    // Called through the host's table of functions, as a plugin would. The new icon widens the
    // tray and so shortens the dock area.
    ASSERT_NE(shell::GetHostInfo(shell)->trayAdd(&record), 0);
    const RECT after = RectIn(window, taskbar);
    EXPECT_LT(after.right, before.right);
    // The window must have moved to the new far end, not merely somewhere to the left, and must
    // keep its width of 70.
    EXPECT_EQ(after.right, DockInTaskbar(shell).right);
    EXPECT_EQ(after.right - after.left, 70);
    shell::GetHostInfo(shell)->trayDelete(&record);
    EXPECT_TRUE(SameRect(RectIn(window, taskbar), before));
    DestroyWindow(owner);
}

TEST(ShellDock, RequestsThatCannotBeDockedAreRefused) {
    harness::TempDir dir;
    auto options = OptionsIn(dir);
    ShellScope shell(options);
    ASSERT_NE(shell.get(), nullptr);
    const HWND host = shell::HostWindow(shell);
    HWND popup = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
    // Made as a proper child of the taskbar first, so that being destroyed is the only reason left
    // to refuse it.
    HWND gone = DockChild(shell::TaskbarWindow(shell));
    DestroyWindow(gone);

    EXPECT_EQ(SendMessageA(host, kHostDockItem, 0, 0), 0);
    EXPECT_EQ(Dock(shell, gone, 1, 50, 40, 30), 0);
    EXPECT_EQ(Dock(shell, popup, 1, 50, 40, 30), 0);
    EXPECT_TRUE(SameRect(shelltest::WindowRect(popup), {0, 0, 10, 10}));
    // Refused requests count too, including the one with a null pointer.
    EXPECT_EQ(shell::GetCounters(shell).dockRequests, 3);
    EXPECT_EQ(shelltest::LogFind(options.logPath, "HOST_DOCK_ITEM without a request").size(), 1u);
    EXPECT_EQ(shelltest::LogFind(options.logPath, "refused: not a window").size(), 1u);
    EXPECT_EQ(shelltest::LogFind(options.logPath, "refused: not a child of the taskbar").size(),
              1u);
    DestroyWindow(popup);
}

TEST(ShellDock, TheLogShowsTheRequestAndThePlace) {
    harness::TempDir dir;
    auto options = OptionsIn(dir);
    ShellScope shell(options);
    ASSERT_NE(shell.get(), nullptr);
    const HWND window = DockChild(shell::TaskbarWindow(shell));
    ASSERT_EQ(Dock(shell, window, 1, 70, 44, 30), 1);
    const RECT placed = RectIn(window, shell::TaskbarWindow(shell));
    const auto lines = shelltest::LogFind(options.logPath, "host HOST_DOCK_ITEM");
    ASSERT_EQ(lines.size(), 1u);
    // field1c is zero because Dock clears the whole request, and field20 is the -1 it sets.
    EXPECT_NE(lines[0].find(" rect=0,0,44,30 end=1 field1c=0 field20=-1 priority=70 "),
              std::string::npos)
        << lines[0];
    // Built from where the window really is, so the log has to agree with the screen.
    EXPECT_NE(lines[0].find("placed at " + std::to_string(placed.left) + ",0 size 44x30"),
              std::string::npos)
        << lines[0];
}

} // namespace
