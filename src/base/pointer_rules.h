// Where the mouse is, as the clock and the calendar windows ask it.
#pragma once

#include "TorvaneSDK.h"

namespace tw {

// Left and top inside, right and bottom outside, as the platform counts.
bool RectContains(const HostRect& rect, HostPoint point);

enum class GhostChange { None, MakeSolid, MakeClickThrough };

// The ghost lock on a timer message: Shift held with the cursor over the
// window makes it take the mouse; anything else gives the mouse back. Only
// a change is answered, so a held Shift does not flicker the style.
GhostChange NextGhostChange(bool& solid, bool cursorOver, bool shiftDown);

} // namespace tw
