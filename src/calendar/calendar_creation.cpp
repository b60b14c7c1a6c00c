/*
 * Settles how the calendar window is made, correcting the config first because the ghost bit,
 * constant alpha and path are read from the corrected values.
 */
#include "calendar/calendar_creation.h"

#include "render/layering.h"
#include "base/clock_modes.h"

namespace tw {

CalendarCreation PrepareCalendarCreation(ClockConfig& c, const SkinSet& skins,
                                         bool layeredSupported) {
    CalendarCreation made;
    made.skinHasAlpha = skins.calendarBackground.kind == kPictureAlpha;
    if (c.calendarZOrder == kPlaceOnDesktop || !layeredSupported) {
        if (c.calendarLockMode == kLockGhost)
            c.calendarLockMode = kLockFree;
        c.calendarTransparency = 0;
    }
    made.ghostBit = c.calendarLockMode == kLockGhost ? kExTransparent : 0;
    // A skin with its own alpha gets no constant alpha here, and zero transparency leaves the
    // optional empty, which differs from holding an alpha of 0.
    if (c.calendarTransparency != 0 && layeredSupported && !made.skinHasAlpha &&
        c.calendarZOrder >= kPlaceNormal) {
        made.constantAlpha = TransparencyAlpha(c.calendarTransparency);
    }
    made.path = made.skinHasAlpha && layeredSupported && c.calendarZOrder != kPlaceOnDesktop
                    ? OutputPath::Layered
                    : OutputPath::Region;
    return made;
}

} // namespace tw
