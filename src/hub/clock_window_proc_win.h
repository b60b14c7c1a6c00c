#pragma once

#include <windows.h>

namespace tw {

// The clock window's class procedure.
LRESULT CALLBACK ClockWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace tw
