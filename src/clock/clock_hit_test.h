// What the clock window answers when the system asks where the mouse is,
// and which presses and releases count as clicks, by lock mode.
#pragma once

#include <cstdint>

#include "TorvaneSDK.h"
#include "clock/clock_window_state.h"
#include "base/pointer_rules.h"

namespace tw {

enum class HitAnswer {
    Nowhere, // HTNOWHERE: the mouse is not taken
    Default, // DefWindowProcA's own answer
    Caption, // HTCAPTION: the system's move loop drags the window
    Client,  // HTCLIENT
};

struct ClockHitInputs {
    std::int32_t lockMode = 0;    // kKeyLockMode
    std::int32_t clockZOrder = 0; // kKeyClockZOrder
    bool clockVisible = true;
    bool shiftHeld = false;
    bool menuOpen = false;
};

struct ClockHit {
    HitAnswer answer = HitAnswer::Default;
    bool hideForHover = false; // hide the clock and wait for the mouse to leave
};

// Steps 3 to 6 of the hit test (the calendar's placement and showing come
// first, whatever the answer).
ClockHit DecideClockHit(const ClockHitInputs& in);

// A press counts only where the clock can be dragged or hides on hover, and
// never in the taskbar; a release counts whenever Shift is not held.
bool PressCountsAsClick(std::int32_t lockMode, std::int32_t clockZOrder);
bool ReleaseCountsAsClick(bool shiftHeld);

// Step 1 of every timer message, for the ghost lock outside the taskbar: hoverRect := the
// window's rectangle; Shift held over it makes the clock clickable, anything else
// click-through again. The caller changes WS_EX_TRANSPARENT and invalidates.
GhostChange ClockGhostTest(ClockWindowState& clock, std::int32_t lockMode, std::int32_t clockZOrder,
                           const HostRect& windowRect, HostPoint cursor, bool shiftDown);

} // namespace tw
