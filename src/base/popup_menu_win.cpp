/*
 * Turns a menu tree into a Win32 menu, shows it and frees it again. Submenus are built by
 * recursion before the item that opens them is inserted, and the chosen command reaches the owner
 * as a message, not as a return value.
 */
#include "base/popup_menu_win.h"

namespace tw {

HMENU MakePopupMenu(const MenuTree& tree) {
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr)
        return nullptr;
    UINT position = 0;
    for (const MenuItem& item : tree) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
        if (item.separator) {
            info.fType = MFT_SEPARATOR;
        } else {
            info.fMask |= MIIM_STRING;
            info.fType = item.radio ? MFT_RADIOCHECK : 0;
            // The field is not const, but InsertMenuItemA only reads the text and copies it.
            info.dwTypeData = const_cast<char*>(item.text.c_str());
            info.cch = static_cast<UINT>(item.text.size());
            info.wID = item.id;
            info.fState = (item.checked ? MFS_CHECKED : 0) | (item.isDefault ? MFS_DEFAULT : 0) |
                          (item.greyed ? MFS_GRAYED : 0);
            if (!item.submenu.empty()) {
                info.fMask |= MIIM_SUBMENU;
                // Once inserted, the submenu belongs to this menu and is destroyed with it.
                info.hSubMenu = MakePopupMenu(item.submenu);
            }
        }
        // TRUE makes the number a position rather than a command id, so items keep the tree's
        // order.
        InsertMenuItemA(menu, position++, TRUE, &info);
    }
    return menu;
}

void TrackMenuTree(const MenuTree& tree, HWND owner, POINT at) {
    HMENU menu = MakePopupMenu(tree);
    if (menu == nullptr)
        return;
    // Without the foreground the menu would not close on a click elsewhere.
    SetForegroundWindow(owner);
    // Returns only when the menu has closed.
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr);
    // An empty message makes the owner's queue run once more, without which the next menu may
    // close as soon as it opens.
    PostMessageA(owner, WM_NULL, 0, 0);
    DestroyMenu(menu);
}

} // namespace tw
