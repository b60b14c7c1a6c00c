// Whether the screen saver is showing.
#pragma once

namespace tw {

// The foreground window is the system's screen saver.
bool ScreenSaverInFront();

} // namespace tw
