// A popup menu as plain data, built by the core from a snapshot of the
// state; the Win32 side turns it into an HMENU item by item.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw {

struct MenuItem {
    std::string text;
    std::uint32_t id = 0;
    bool checked = false;   // a mark before the text
    bool radio = false;     // the mark is a radio dot (MFT_RADIOCHECK), not a tick
    bool isDefault = false; // drawn bold
    bool greyed = false;
    bool separator = false;        // no text, no id
    std::vector<MenuItem> submenu; // non-empty: the item opens this
};

using MenuTree = std::vector<MenuItem>;

inline MenuItem MenuSeparator() {
    MenuItem item;
    item.separator = true;
    return item;
}

} // namespace tw
