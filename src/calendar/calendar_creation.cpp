#include "calendar/calendar_creation.h"

#include "render/layering.h"

namespace tw {

CalendarCreation PrepareCalendarCreation(ClockConfig& c, const SkinSet& skins,
                                         bool layeredSupported) {
    CalendarCreation made;
    made.skinHasAlpha = skins.calendarBackground.kind == kPictureAlpha;
    if (c.calendarZOrder == 0 || !layeredSupported) {
        if (c.calendarLockMode == 3)
            c.calendarLockMode = 0;
        c.calendarTransparency = 0;
    }
    made.ghostBit = c.calendarLockMode == 3 ? kExTransparent : 0;
    if (c.calendarTransparency != 0 && layeredSupported && !made.skinHasAlpha &&
        c.calendarZOrder >= 1) {
        made.constantAlpha = TransparencyAlpha(c.calendarTransparency);
    }
    made.path = made.skinHasAlpha && layeredSupported && c.calendarZOrder != 0 ? OutputPath::Layered
                                                                               : OutputPath::Region;
    return made;
}

} // namespace tw
