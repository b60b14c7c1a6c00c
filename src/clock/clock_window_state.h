// What the running clock window knows about itself, apart from its handles.
#pragma once

#include "base/fixed_text.h"
#include "TorvaneSDK.h"

namespace tw {

struct ClockWindowState {
    bool visible = false;
    bool layered = false; // frames go out through UpdateLayeredWindow
    bool fullscreenActive = false;
    bool justStarted = false;
    bool dragging = false; // from the first WM_MOVING of a user move to WM_EXITSIZEMOVE
    HostRect rect{};
    bool trayMenuOpen = false;  // the tray icon's menu is being tracked
    HostRect hoverRect{};       // where the clock was when hide-on-hover took it away
    bool clickPending = false;  // a first click waits for a second
    bool ghostSolid = false;    // the ghost-locked clock takes the mouse for now
    FixedText watchedText = {}; // the host's text as last seen by the tick
    bool watchedTextChanged = false;
};

} // namespace tw
