/*
 * Pure decisions about the pointer, with no system calls; the caller keeps the solid flag between
 * calls.
 */
#include "base/pointer_rules.h"

namespace tw {

bool RectContains(const HostRect& r, HostPoint p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

GhostChange NextGhostChange(bool& solid, bool cursorOver, bool shiftDown) {
    const bool wantSolid = cursorOver && shiftDown;
    if (wantSolid == solid)
        return GhostChange::None;
    // Remembered before answering, so the next call with the same input gives None.
    solid = wantSolid;
    return wantSolid ? GhostChange::MakeSolid : GhostChange::MakeClickThrough;
}

} // namespace tw
