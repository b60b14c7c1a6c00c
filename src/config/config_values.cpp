/*
 * Swaps red and blue, so 0x112233 becomes 0x332211 and back.
 */
#include "config/clock_config.h"

#include "base/swap_red_blue.h"

namespace tw {

std::uint32_t ConvertColour(std::uint32_t stored) {
    return SwapRedBlue(stored);
}

} // namespace tw
