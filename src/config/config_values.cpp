#include "config/clock_config.h"

#include "frame/swap_red_blue.h"

namespace tw {

void CheckInt(std::int32_t& value, std::int32_t min, std::int32_t max, std::int32_t replacement) {
    if (value < min || value > max)
        value = replacement;
}

std::uint32_t ConvertColour(std::uint32_t stored) {
    return SwapRedBlue(stored);
}

} // namespace tw
