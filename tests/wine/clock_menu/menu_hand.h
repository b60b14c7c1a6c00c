#pragma once
// A user's hand on an open popup menu: from a thread of its own (the test's thread sits in the
// menu's loop meanwhile) it waits for the menu to show, reads it back item by item, and then
// clicks along a path of item texts with the real mouse, opening submenus on the way, or clicks
// beside the menu to dismiss it.
#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace menutest {

// A menu and its submenus, one line per item: "0420 Никогда (check)" (id, text, marks),
// "> Сигнал звучит..." for a submenu with its items indented below, "--" for a separator.
std::vector<std::string> DescribeMenu(HMENU menu);

class MenuHand {
public:
    // Each text of `path` but the last names a submenu entry; an empty path dismisses the menu.
    // `onOpen` runs on the hand's thread once the menu is seen, before anything is clicked.
    explicit MenuHand(std::vector<std::string> path, std::function<void()> onOpen = {});
    ~MenuHand(); // waits for the hand's thread
    MenuHand(const MenuHand&) = delete;
    MenuHand& operator=(const MenuHand&) = delete;

    bool Done() const { return done_; }
    bool Succeeded() const { return succeeded_; } // the menu was seen and the path clicked
    std::vector<std::string> Seen() const;        // the menu as it read when it showed
    std::string Failure() const;                  // what went wrong, for the test's message

private:
    void Run();
    void Fail(std::string why);

    std::vector<std::string> path_;
    std::function<void()> onOpen_;
    mutable std::mutex lock_;
    std::vector<std::string> seen_;
    std::string failure_;
    std::atomic<bool> done_{false};
    std::atomic<bool> succeeded_{false};
    std::thread thread_;
};

} // namespace menutest
