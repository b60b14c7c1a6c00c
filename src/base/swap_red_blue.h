#pragma once

#include <cstdint>

namespace tw {

// 0xRRGGBB <-> 0x00BBGGRR: exchanges bytes 0 and 2 and clears byte 3.
constexpr std::uint32_t SwapRedBlue(std::uint32_t colour) {
    return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

} // namespace tw
