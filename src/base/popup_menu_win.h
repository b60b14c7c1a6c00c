// A plain menu tree as a popup HMENU, tracked at a point.
#pragma once

#include <windows.h>

#include "base/menu_tree.h"

namespace tw {

// The caller destroys the menu (DestroyMenu frees its submenus too).
HMENU MakePopupMenu(const MenuTree& tree);

// Tracks `tree` at `at` with `owner` as owner; the chosen command arrives
// afterwards as WM_COMMAND.
void TrackMenuTree(const MenuTree& tree, HWND owner, POINT at);

} // namespace tw
