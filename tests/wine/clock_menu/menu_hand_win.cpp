/*
 * Drives an open popup menu from a second thread, using real mouse input, while another thread
 * sits in the menu's loop. Run polls for a popup window, gets the menu handle from it, stores a
 * text description of the whole tree, calls the optional callback and then either walks the path
 * or clicks beside the menu. Each step down swaps the current menu and window for the submenu's,
 * while the first popup is kept to tell when everything has closed. The description and failure
 * text are shared under a mutex, the two flags are atomic.
 */
#include "menu_hand.h"

#include <cstdio>

#include "harness.h"
#include "real_input.h"

namespace menutest {

namespace {

constexpr DWORD kShowTimeoutMs = 8000;

struct ItemRead {
    std::string text;
    UINT id = 0;
    bool separator = false;
    HMENU submenu = nullptr;
    UINT state = 0;
};

// A failed read returns a default item: empty text, id 0, no submenu, so it looks like a plain
// entry rather than a separator.
ItemRead ReadItem(HMENU menu, int position) {
    char text[512] = {};
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof text - 1;
    ItemRead item;
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info))
        return item;
    item.text = text;
    item.id = info.wID;
    item.separator = (info.fType & MFT_SEPARATOR) != 0;
    item.submenu = info.hSubMenu;
    item.state = info.fState;
    return item;
}

// Depth first: a submenu's items follow its own line, two spaces deeper. A checked item with id
// 1056 one level down gives "  0420 text (check)"; submenu lines carry no id.
void Describe(HMENU menu, const std::string& indent, std::vector<std::string>& lines) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const ItemRead item = ReadItem(menu, i);
        if (item.separator) {
            lines.push_back(indent + "--");
            continue;
        }
        std::string line = indent;
        if (item.submenu != nullptr) {
            line += "> " + item.text;
        } else {
            char id[16];
            std::snprintf(id, sizeof id, "%04X ", item.id);
            line += id + item.text;
        }
        if (item.state & MFS_CHECKED)
            line += " (check)";
        if (item.state & MFS_DEFAULT)
            line += " (default)";
        if (item.state & MFS_GRAYED)
            line += " (grey)";
        lines.push_back(line);
        if (item.submenu != nullptr)
            Describe(item.submenu, indent + "  ", lines);
    }
}

// The window belongs to another thread, so the query is limited to a second; null means no answer
// or no menu.
HMENU MenuOfWindow(HWND window) {
    DWORD_PTR menu = 0;
    if (!SendMessageTimeoutA(window, MN_GETHMENU, 0, 0, SMTO_ABORTIFHUNG, 1000, &menu))
        return nullptr;
    return reinterpret_cast<HMENU>(menu);
}

// The visible popup window of this process that shows `menu`, or any when `menu` is null.
HWND PopupShowing(HMENU menu) {
    for (HWND window : harness::TopWindows("#32768")) {
        if (IsWindowVisible(window) && MenuOfWindow(window) != nullptr &&
            (menu == nullptr || MenuOfWindow(window) == menu))
            return window;
    }
    return nullptr;
}

// Polls up to 320 times (8000 / 25). Only the sleeps are counted, so slow window replies lengthen
// the wait.
HWND WaitForPopup(HMENU menu) {
    for (DWORD waited = 0; waited < kShowTimeoutMs; waited += 25) {
        if (HWND window = PopupShowing(menu))
            return window;
        Sleep(25);
    }
    return nullptr;
}

// Hidden counts as gone, as does destroyed.
bool WaitGone(HWND window) {
    for (DWORD waited = 0; waited < kShowTimeoutMs; waited += 25) {
        if (!IsWindow(window) || !IsWindowVisible(window))
            return true;
        Sleep(25);
    }
    return false;
}

void ClickAt(int x, int y) {
    harness::MoveCursorTo(x, y);
    Sleep(120);
    INPUT press[2] = {};
    press[0].type = press[1].type = INPUT_MOUSE;
    press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &press[0], sizeof(INPUT));
    Sleep(60);
    SendInput(1, &press[1], sizeof(INPUT));
    Sleep(60);
}

} // namespace

std::vector<std::string> DescribeMenu(HMENU menu) {
    std::vector<std::string> lines;
    Describe(menu, "", lines);
    return lines;
}

// The thread starts inside the initializer list, which works because thread_ is the last member
// declared: all that Run touches is already built.
MenuHand::MenuHand(std::vector<std::string> path, std::function<void()> onOpen)
    : path_(std::move(path)), onOpen_(std::move(onOpen)), thread_([this] { Run(); }) {}

// Nothing cancels Run; this blocks until its waits and the callback have finished.
MenuHand::~MenuHand() {
    thread_.join();
}

std::vector<std::string> MenuHand::Seen() const {
    std::lock_guard<std::mutex> guard(lock_);
    return seen_;
}

std::string MenuHand::Failure() const {
    std::lock_guard<std::mutex> guard(lock_);
    return failure_;
}

void MenuHand::Fail(std::string why) {
    std::lock_guard<std::mutex> guard(lock_);
    failure_ = std::move(why);
}

void MenuHand::Run() {
    HWND window = WaitForPopup(nullptr);
    HMENU menu = window != nullptr ? MenuOfWindow(window) : nullptr;
    if (menu == nullptr) {
        Fail("no menu showed");
        done_ = true;
        return;
    }
    Sleep(150); // drawn and ready for the mouse
    {
        std::lock_guard<std::mutex> guard(lock_);
        seen_ = DescribeMenu(menu);
    }
    // The lock is released by now, so the callback may call Seen() on this thread without
    // deadlock.
    if (onOpen_)
        onOpen_();
    HWND top = window;
    if (path_.empty()) {
        RECT r{};
        // On a screen 1024 wide, a menu ending at 1000 is clicked on its left, since 1040 is not
        // below 1024.
        GetWindowRect(window, &r);
        // Beside the menu, on the shell's desktop.
        ClickAt(r.right + 40 < GetSystemMetrics(SM_CXSCREEN) ? r.right + 40 : r.left - 40,
                r.top + 10);
        succeeded_ = WaitGone(top);
        if (!succeeded_)
            Fail("the menu stayed open after a click beside it");
        done_ = true;
        return;
    }
    for (size_t step = 0; step < path_.size(); ++step) {
        const bool last = step + 1 == path_.size();
        int position = -1;
        ItemRead found;
        for (int i = 0; i < GetMenuItemCount(menu) && position < 0; ++i) {
            const ItemRead item = ReadItem(menu, i);
            // Every step but the last must match a submenu and the last a plain item; among equal
            // texts the first wins.
            if (!item.separator && item.text == path_[step] && (item.submenu == nullptr) == last) {
                position = i;
                found = item;
            }
        }
        if (position < 0) {
            Fail("no item \"" + path_[step] + "\"");
            // Out of the menu, so the test's thread can go on.
            RECT r{};
            GetWindowRect(top, &r);
            ClickAt(r.right + 40, r.top + 10);
            done_ = true;
            return;
        }
        RECT item{};
        GetMenuItemRect(window, menu, static_cast<UINT>(position), &item);
        ClickAt((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        if (last)
            break;
        menu = found.submenu;
        // Waits for this exact handle, as the parent popup is still showing and would satisfy a
        // search for any menu.
        window = WaitForPopup(menu);
        if (window == nullptr) {
            Fail("the submenu \"" + path_[step] + "\" did not open");
            done_ = true;
            return;
        }
        Sleep(150);
    }
    // Watches the first popup, not the submenu clicked last.
    succeeded_ = WaitGone(top);
    if (!succeeded_)
        Fail("the menu stayed open after its item was clicked");
    // Set after the result and failure text, so whoever sees Done() can read both.
    done_ = true;
}

} // namespace menutest
