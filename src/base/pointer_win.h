// The pointer and the keyboard as the window procedures read them, and the
// ghost lock's style change, shared by the clock and the calendar.
#pragma once

#include <windows.h>

#include "TorvaneSDK.h"
#include "base/pointer_rules.h"

namespace tw {

// Shift down now (GetAsyncKeyState), not by the thread's key state.
bool ShiftHeld();

HostRect WindowRectOf(HWND window);

HostPoint CursorPoint();

// WS_EX_TRANSPARENT off for MakeSolid, on for MakeClickThrough, then the
// window invalidated without erasing; nothing for None.
void ApplyGhostChange(HWND window, GhostChange change);

} // namespace tw
