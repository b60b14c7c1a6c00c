// The context menus' state, one for the clock's menus and the calendar's:
// while any of them is open neither window takes the mouse, and the command
// that follows gives kKeyStayVisible back as the last opening saved it.
#pragma once

namespace tw {

struct MenuState {
    bool open = false;             // menuOpen: a context menu of either window is open
    bool savedStayVisible = false; // kKeyStayVisible when a menu was last opened
};

} // namespace tw
