#include "clock/clock_hit_test.h"

#include "base/clock_modes.h"

namespace tw {

ClockHit DecideClockHit(const ClockHitInputs& in) {
    // 3. While a menu is open nothing hides and nothing starts a drag.
    if (in.menuOpen)
        return {HitAnswer::Nowhere, false};
    // 4.
    if (in.clockZOrder == kPlaceInTaskbar || !in.clockVisible)
        return {HitAnswer::Default, false};
    // 5. Hide on hover, unless Shift keeps the clock.
    if (in.lockMode == kLockHideHover && !in.shiftHeld)
        return {HitAnswer::Nowhere, true};
    // 6.
    return {in.lockMode == kLockFree ? HitAnswer::Caption : HitAnswer::Client, false};
}

bool PressCountsAsClick(std::int32_t lockMode, std::int32_t clockZOrder) {
    return (lockMode == kLockFree || lockMode == kLockHideHover) && clockZOrder < kPlaceInTaskbar;
}

bool ReleaseCountsAsClick(bool shiftHeld) {
    return !shiftHeld;
}

GhostChange ClockGhostTest(ClockWindowState& clock, std::int32_t lockMode, std::int32_t clockZOrder,
                           const HostRect& windowRect, HostPoint cursor, bool shiftDown) {
    // In the taskbar the loader has already lifted the ghost lock.
    if (lockMode != kLockGhost || clockZOrder >= kPlaceInTaskbar)
        return GhostChange::None;
    clock.hoverRect = windowRect;
    return NextGhostChange(clock.ghostSolid, RectContains(windowRect, cursor), shiftDown);
}

} // namespace tw
