#include "window/clock_hit_test.h"


namespace tw {

ClockHit DecideClockHit(const ClockHitInputs& in) {
    // 3. While a menu is open nothing hides and nothing starts a drag.
    if (in.menuOpen)
        return {HitAnswer::Nowhere, false};
    // 4.
    if (in.clockZOrder == 3 || !in.clockVisible)
        return {HitAnswer::Default, false};
    // 5. Hide on hover, unless Shift keeps the clock.
    if (in.lockMode == 2 && !in.shiftHeld)
        return {HitAnswer::Nowhere, true};
    // 6.
    return {in.lockMode == 0 ? HitAnswer::Caption : HitAnswer::Client, false};
}

bool PressCountsAsClick(std::int32_t lockMode, std::int32_t clockZOrder) {
    return (lockMode == 0 || lockMode == 2) && clockZOrder < 3;
}

bool ReleaseCountsAsClick(bool shiftHeld) {
    return !shiftHeld;
}

} // namespace tw
