/*
 * Recognises the screen saver by the class name of the foreground window; no foreground window
 * counts as no saver.
 */
#include "base/screen_saver_win.h"

#include <windows.h>

#include <cstring>

namespace tw {

bool ScreenSaverInFront() {
    char name[256] = {};
    HWND front = GetForegroundWindow();
    return front != nullptr && GetClassNameA(front, name, 255) > 0 &&
           std::strcmp(name, "WindowsScreenSaverClass") == 0;
}

} // namespace tw
