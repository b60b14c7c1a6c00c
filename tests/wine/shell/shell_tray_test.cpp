// Tray icons through HostInfo's trayAdd and trayDelete: drawn in the tray
// area with their tips, and the mouse on them sent to the icon's window.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "shell_test_support.h"

namespace {

using shelltest::OptionsIn;
using shelltest::ShellScope;

// A window that keeps the callback messages it receives.
struct Receiver {
    // WM_USER is 0x0400, so this is 0x0406, the number the mouse test looks for in the log.
    static constexpr UINT kCallback = WM_USER + 6;
    struct Seen {
        WPARAM wParam;
        LPARAM lParam;
    };
    // Static because the window procedure has no instance to reach. All receivers share the list,
    // so only one should be in use at a time.
    static inline std::vector<Seen> seen;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == kCallback) {
            seen.push_back({wParam, lParam});
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    Receiver() {
        seen.clear();
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "TrayReceiver";
        // The class is never unregistered, so from the second receiver on this call fails and the
        // window is made from the first registration, which has the same procedure.
        RegisterClassA(&windowClass);
        window = CreateWindowExA(WS_EX_TOOLWINDOW, "TrayReceiver", "", WS_POPUP, 0, 0, 1, 1,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    ~Receiver() { DestroyWindow(window); }

    HWND window = nullptr;
};

HICON SolidIcon(COLORREF colour) {
    HDC screen = GetDC(nullptr);
    // The bitmap is made from the screen's DC because a fresh memory DC holds a monochrome bitmap,
    // and one compatible with it would lose the colour.
    HBITMAP colours = CreateCompatibleBitmap(screen, 16, 16);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, colours);
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT all = {0, 0, 16, 16};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    // The bitmap has to leave the DC before the icon is built from it; the DC can then be deleted
    // without touching it.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    // One bit per pixel in rows of two bytes makes 16 * 2 = 32 bytes. A zero mask bit makes the
    // pixel opaque, so the whole square shows the colour.
    const BYTE maskBits[32] = {};
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, maskBits);
    ICONINFO info = {TRUE, 0, 0, mask, colours};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so they are deleted here. The icon itself belongs to
    // the caller, who must destroy it.
    DeleteObject(mask);
    DeleteObject(colours);
    return icon;
}

tw::TrayIconRecord Record(HWND window, UINT id, HICON icon, const char* tip,
                          UINT flags = NIF_MESSAGE | NIF_ICON | NIF_TIP) {
    tw::TrayIconRecord record = {};
    record.size = sizeof record;
    record.window = window;
    record.id = id;
    record.flags = flags;
    // Filled in whatever the flags say, so a record without NIF_MESSAGE still carries a callback
    // number that the shell has to ignore.
    record.callbackMessage = Receiver::kCallback;
    record.icon = icon;
    // The record starts zeroed and at most size - 1 characters are copied, so a long tip is cut
    // and still ends in a null.
    std::strncpy(record.tip, tip, sizeof record.tip - 1);
    return record;
}

POINT Middle(const RECT& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The tip of the taskbar's tool that covers this point of the taskbar.
std::string TipAt(shell::Shell* s, POINT screenPoint) {
    const HWND tip = shell::TipWindow(s);
    const HWND taskbar = shell::TaskbarWindow(s);
    // Tool rectangles are in the client coordinates of their window, so the point is converted
    // first. It was passed by value, and the caller's copy stays in screen coordinates.
    ScreenToClient(taskbar, &screenPoint);
    const int count = static_cast<int>(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[80] = {};
        TOOLINFOA tool = {};
        tool.cbSize = TTTOOLINFOA_V2_SIZE;
        tool.lpszText = text;
        SendMessageA(tip, TTM_ENUMTOOLSA, i, reinterpret_cast<LPARAM>(&tool));
        // The tip control can hold tools of other windows too, whose rectangles use another
        // origin, so the owner is compared before the rectangle. PtInRect leaves out the right and
        // bottom edges.
        if (tool.hwnd == taskbar && PtInRect(&tool.rect, screenPoint)) {
            return text;
        }
    }
    return "(no tool)";
}

TEST(ShellTray, AnIconIsDrawnWithItsTipAndGoesWhenDeleted) {
    harness::TempDir dir;
    auto options = OptionsIn(dir);
    ShellScope shell(options);
    ASSERT_NE(shell.get(), nullptr);
    const tw::HostInfo* info = shell::GetHostInfo(shell);
    Receiver receiver;
    HICON icon = SolidIcon(RGB(0x00, 0xFF, 0x00));
    tw::TrayIconRecord record = Record(receiver.window, 1, icon, "Произнести время...");
    ASSERT_NE(info->trayAdd(&record), 0);
    EXPECT_EQ(shell::GetCounters(shell).trayIcons, 1);
    // The shell drew its own copy: the plugin may destroy its icon at once.
    DestroyIcon(icon);

    RECT cell;
    ASSERT_TRUE(shell::TrayIconRect(shell, receiver.window, 1, &cell));
    const RECT tray = shell::TrayArea(shell);
    RECT inside;
    // The intersection equals the cell only if the cell lies wholly in the tray. An empty cell
    // fails too, as IntersectRect then returns FALSE.
    ASSERT_TRUE(IntersectRect(&inside, &cell, &tray) && EqualRect(&inside, &cell));
    const POINT middle = Middle(cell);
    EXPECT_TRUE(harness::WaitForPixel(middle.x, middle.y, RGB(0x00, 0xFF, 0x00), 0, 5000))
        << harness::ColorText(harness::ScreenPixel(middle.x, middle.y));
    EXPECT_EQ(TipAt(shell, middle), "Произнести время...");
    EXPECT_EQ(shelltest::LogFind(options.logPath, "tray add id=1 window=").size(), 1u);
    EXPECT_EQ(shelltest::LogFind(options.logPath, "tip=\"Произнести время...\" -> accepted").size(),
              1u);

    ASSERT_NE(info->trayDelete(&record), 0);
    EXPECT_EQ(shell::GetCounters(shell).trayIcons, 0);
    EXPECT_FALSE(shell::TrayIconRect(shell, receiver.window, 1, &cell));
    // The count and the cell are gone at once, but the screen changes only after a repaint, so
    // this check pumps messages until the pixel differs.
    EXPECT_TRUE(harness::PumpUntil(
        [&] { return harness::ScreenPixel(middle.x, middle.y) != RGB(0x00, 0xFF, 0x00); }, 5000));
    EXPECT_EQ(TipAt(shell, middle), "(no tool)");
    EXPECT_EQ(shelltest::LogFind(options.logPath, "-> removed").size(), 1u);
    // Deleting it again finds nothing.
    EXPECT_EQ(info->trayDelete(&record), 0);
}

TEST(ShellTray, MouseMessagesReachTheIconsWindow) {
    harness::TempDir dir;
    auto options = OptionsIn(dir);
    ShellScope shell(options);
    ASSERT_NE(shell.get(), nullptr);
    // Parks the real cursor at the middle of the screen. Over the tray it could add moves of its
    // own, which would upset the count in the WM_MOUSEMOVE round.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
    Receiver receiver;
    HICON icon = SolidIcon(RGB(0xFF, 0x00, 0x00));
    // Both icons belong to one window, so only the id in wParam tells their messages apart.
    tw::TrayIconRecord first = Record(receiver.window, 1, icon, "one");
    tw::TrayIconRecord second = Record(receiver.window, 2, icon, "two");
    ASSERT_NE(shell::GetHostInfo(shell)->trayAdd(&first), 0);
    ASSERT_NE(shell::GetHostInfo(shell)->trayAdd(&second), 0);

    const UINT messages[] = {WM_LBUTTONDOWN, WM_LBUTTONUP,   WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                             WM_RBUTTONUP,   WM_MBUTTONDOWN, WM_MOUSEMOVE};
    for (const UINT id : {1u, 2u}) {
        for (const UINT message : messages) {
            SCOPED_TRACE("icon " + std::to_string(id) + ", message " + std::to_string(message));
            // Each round starts from an empty list; otherwise a message from the round before
            // could satisfy the wait below.
            Receiver::seen.clear();
            ASSERT_TRUE(shell::PostTrayMouse(shell, receiver.window, id, message));
            auto arrived = [&] {
                return std::any_of(
                    Receiver::seen.begin(), Receiver::seen.end(),
                    [&](const auto& seen) { return seen.lParam == LPARAM(message); });
            };
            ASSERT_TRUE(harness::PumpUntil(arrived, 5000));
            // The wait ends at the first match. This extra time lets a duplicate arrive, so that
            // the count of exactly one means something.
            harness::PumpFor(20);
            // The real mouse may move over the tray meanwhile: its moves are
            // forwarded too, and not counted here.
            int count = 0;
            for (const auto& seen : Receiver::seen) {
                EXPECT_EQ(seen.wParam, id);
                count += seen.lParam == LPARAM(message) ? 1 : 0;
            }
            EXPECT_EQ(count, 1);
        }
    }
    EXPECT_EQ(
        shelltest::LogFind(options.logPath, "tray mouse WM_RBUTTONUP on id=2 -> message 0x0406")
            .size(),
        1u);
    // Moves were posted to both icons above and reached the window, yet they must leave no line in
    // the log.
    EXPECT_TRUE(shelltest::LogFind(options.logPath, "tray mouse WM_MOUSEMOVE").empty());
    DestroyIcon(icon);
}

TEST(ShellTray, ARealClickOnTheIconReachesItsWindow) {
    harness::TempDir dir;
    ShellScope shell(OptionsIn(dir));
    ASSERT_NE(shell.get(), nullptr);
    Receiver receiver;
    HICON icon = SolidIcon(RGB(0x00, 0x00, 0xFF));
    tw::TrayIconRecord record = Record(receiver.window, 3, icon, "click");
    ASSERT_NE(shell::GetHostInfo(shell)->trayAdd(&record), 0);
    RECT cell;
    ASSERT_TRUE(shell::TrayIconRect(shell, receiver.window, 3, &cell));
    const POINT middle = Middle(cell);
    // The click goes to whatever is on the screen at that point, so the icon has to be visible
    // there before any input is sent.
    ASSERT_TRUE(harness::WaitForPixel(middle.x, middle.y, RGB(0x00, 0x00, 0xFF), 0, 5000));

    SetCursorPos(middle.x, middle.y);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    // Without a move flag the events act at the current cursor position, which is why SetCursorPos
    // comes first.
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ASSERT_EQ(SendInput(2, input, sizeof(INPUT)), 2u);
    auto sawUp = [] {
        for (const auto& seen : Receiver::seen) {
            if (seen.lParam == WM_LBUTTONUP) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(harness::PumpUntil(sawUp, 5000));
    std::vector<LPARAM> buttons;
    for (const auto& seen : Receiver::seen) {
        EXPECT_EQ(seen.wParam, 3u);
        // Placing the cursor on the icon may itself produce moves, in a number that is not fixed.
        // Only the button messages are compared, and their order counts.
        if (seen.lParam != WM_MOUSEMOVE) {
            buttons.push_back(seen.lParam);
        }
    }
    EXPECT_EQ(buttons, (std::vector<LPARAM>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    shell::GetHostInfo(shell)->trayDelete(&record);
    DestroyIcon(icon);
}

TEST(ShellTray, RecordsItCannotTakeAreRefused) {
    harness::TempDir dir;
    auto options = OptionsIn(dir);
    ShellScope shell(options);
    ASSERT_NE(shell.get(), nullptr);
    const tw::HostInfo* info = shell::GetHostInfo(shell);
    Receiver receiver;
    HWND gone =
        CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // Leaves a handle value that was a window once and no longer is.
    DestroyWindow(gone);
    tw::TrayIconRecord shortRecord = Record(receiver.window, 1, nullptr, "short");
    // Each bad record has one defect: this one has a live window but a size of 40, under the 88
    // bytes the log names, while deadWindow has its full size and a dead window. Each refusal can
    // thus be matched to its own log line.
    shortRecord.size = 40;
    tw::TrayIconRecord deadWindow = Record(gone, 1, nullptr, "dead");

    EXPECT_EQ(info->trayAdd(nullptr), 0);
    EXPECT_EQ(info->trayAdd(&shortRecord), 0);
    EXPECT_EQ(info->trayAdd(&deadWindow), 0);
    EXPECT_EQ(info->trayDelete(nullptr), 0);
    EXPECT_EQ(shell::GetCounters(shell).trayIcons, 0);
    EXPECT_EQ(shelltest::LogFind(options.logPath, "shorter than 88 bytes").size(), 1u);
    EXPECT_EQ(shelltest::LogFind(options.logPath, "refused: not a window").size(), 1u);
}

TEST(ShellTray, TheSameIdAddedTwiceIsOneIcon) {
    harness::TempDir dir;
    ShellScope shell(OptionsIn(dir));
    ASSERT_NE(shell.get(), nullptr);
    Receiver receiver;
    tw::TrayIconRecord record = Record(receiver.window, 1, nullptr, "first");
    // An icon is known by its window and id together. The second add with the same pair succeeds,
    // replaces the tip and leaves the count at 1.
    ASSERT_NE(shell::GetHostInfo(shell)->trayAdd(&record), 0);
    std::strcpy(record.tip, "second");
    ASSERT_NE(shell::GetHostInfo(shell)->trayAdd(&record), 0);
    EXPECT_EQ(shell::GetCounters(shell).trayIcons, 1);
    RECT cell;
    ASSERT_TRUE(shell::TrayIconRect(shell, receiver.window, 1, &cell));
    EXPECT_EQ(TipAt(shell, Middle(cell)), "second");
}

TEST(ShellTray, AnIconWithoutCallbackGetsNoMessages) {
    harness::TempDir dir;
    ShellScope shell(OptionsIn(dir));
    ASSERT_NE(shell.get(), nullptr);
    Receiver receiver;
    tw::TrayIconRecord record = Record(receiver.window, 1, nullptr, "quiet", NIF_TIP);
    ASSERT_NE(shell::GetHostInfo(shell)->trayAdd(&record), 0);
    // The post succeeds because the icon exists; it is the missing NIF_MESSAGE flag that must stop
    // the message from going further.
    ASSERT_TRUE(shell::PostTrayMouse(shell, receiver.window, 1, WM_LBUTTONDOWN));
    // A message that should not come cannot be waited for, so the test pumps for a fixed time and
    // then looks.
    harness::PumpFor(100);
    EXPECT_TRUE(Receiver::seen.empty());
}

TEST(ShellTray, OtherThreadsAddAndRemoveIcons) {
    harness::TempDir dir;
    auto options = OptionsIn(dir);
    ShellScope shell(options);
    ASSERT_NE(shell.get(), nullptr);
    Receiver receiver;
    const tw::HostInfo* info = shell::GetHostInfo(shell);
    HICON icon = SolidIcon(RGB(0xFF, 0xFF, 0x00));
    tw::TrayIconRecord record = Record(receiver.window, 2, icon, "Будильник в 7:30");
    std::int32_t added = 0;
    // The join blocks this thread without pumping messages. If trayAdd waited for an answer from a
    // window of this thread, both would hang, so it has to return before the window work is done.
    std::thread([&] { added = info->trayAdd(&record); }).join();
    ASSERT_NE(added, 0);
    // The window work is done when the shell's thread gets to it.
    RECT cell;
    ASSERT_TRUE(harness::PumpUntil(
        [&] {
            // The layout may still be pending, so each poll reads the tray area and the cell
            // afresh. The cell left by the successful poll is the one used below.
            const RECT tray = shell::TrayArea(shell);
            RECT inside;
            return shell::TrayIconRect(shell, receiver.window, 2, &cell) &&
                   IntersectRect(&inside, &cell, &tray) && EqualRect(&inside, &cell);
        },
        5000));
    const POINT middle = Middle(cell);
    EXPECT_TRUE(harness::WaitForPixel(middle.x, middle.y, RGB(0xFF, 0xFF, 0x00), 0, 5000));
    EXPECT_TRUE(
        harness::PumpUntil([&] { return TipAt(shell, middle) == "Будильник в 7:30"; }, 5000));
    std::int32_t removed = 0;
    // Again joined without pumping: the tip is still to be removed when the call returns, hence
    // the wait that follows.
    std::thread([&] { removed = info->trayDelete(&record); }).join();
    EXPECT_NE(removed, 0);
    EXPECT_TRUE(harness::PumpUntil([&] { return TipAt(shell, middle) == "(no tool)"; }, 5000));
    EXPECT_EQ(shell::GetCounters(shell).trayIcons, 0);
    DestroyIcon(icon);
}

TEST(ShellTray, IconsOfAGoneWindowGoOnTheNextMouseMove) {
    harness::TempDir dir;
    auto options = OptionsIn(dir);
    ShellScope shell(options);
    ASSERT_NE(shell.get(), nullptr);
    HWND owner =
        CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    tw::TrayIconRecord record = Record(owner, 1, nullptr, "forgotten");
    ASSERT_NE(shell::GetHostInfo(shell)->trayAdd(&record), 0);
    // A control step: while the owner lives, a move must not remove its icon.
    ASSERT_TRUE(shell::PostTrayMouse(shell, owner, 1, WM_MOUSEMOVE));
    harness::PumpFor(20);
    EXPECT_EQ(shell::GetCounters(shell).trayIcons, 1);
    DestroyWindow(owner);
    // The dead handle still finds the icon, since destroying the owner alone does not remove it.
    // The shell notices the missing window only while handling this move.
    ASSERT_TRUE(shell::PostTrayMouse(shell, owner, 1, WM_MOUSEMOVE));
    EXPECT_TRUE(harness::PumpUntil([&] { return shell::GetCounters(shell).trayIcons == 0; }, 5000));
    EXPECT_EQ(shelltest::LogFind(options.logPath, "removed: its window is gone").size(), 1u);
}

} // namespace
