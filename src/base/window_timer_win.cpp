/*
 * Zeroes the variable before killing the timer, so a repeated stop does nothing.
 */
#include "base/window_timer_win.h"

namespace tw {

void StopTimer(HWND window, std::atomic<std::uintptr_t>& timer) {
    if (std::uintptr_t id = timer.exchange(0); id != 0)
        KillTimer(window, id);
}

} // namespace tw
