// What the calendar window knows about itself, apart from its handle.
#pragma once

#include "TorvaneSDK.h"

namespace tw {

struct CalendarWindowState {
    bool visible = false;
    bool layered = false;
    HostRect rect{};
};

} // namespace tw
