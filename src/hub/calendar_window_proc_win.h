// The calendar window's procedure: painting, the drag, the lock modes, month
// navigation and the context menu.
#pragma once

#include <windows.h>

namespace tw {

LRESULT CALLBACK CalendarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace tw
