// Killing one window timer through the variable that holds its id.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

namespace tw {

// Kills the timer whose id the variable holds and zeroes it; nothing when 0.
void StopTimer(HWND window, std::atomic<std::uintptr_t>& timer);

} // namespace tw
