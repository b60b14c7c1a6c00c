// Decisions about layered windows at start: which systems have them, the
// value handed to the host's LayeredStyle, when the clock gives up its
// transparency, its click-through bit and its constant alpha.
#pragma once

#include <cstdint>
#include <optional>

#include "config/clock_config.h"
#include "TorvaneSDK.h"

namespace tw {

constexpr std::uint32_t kExTransparent = 0x20; // WS_EX_TRANSPARENT, the ghost bit

// What the start found out about layered windows; the calendar's creation
// asks again with its own picture.
struct Layering {
    bool supported = false;    // layeredSupported
    bool skinHasAlpha = false; // the picture being shown carries its own alpha
    std::uint32_t exStyle = 0; // the host's LayeredStyle answer: layeredExStyle
};

// Layered windows need an operating system of major version 5 or later.
bool OsHasLayeredWindows(const HostOsVersion* osVersion);

// One byte: the clock's transparency, plus one for a skin with its own alpha.
std::uint8_t LayeredStyleValue(std::int32_t clockTransparency, bool skinHasAlpha);

// Step 8: on the desktop, in the taskbar and without layered windows the
// clock is opaque.
void DropClockTransparency(ClockConfig& config, bool layeredSupported);

// Step 9: the ghost lock is click-through only where windows can be layered.
std::uint32_t GhostBit(std::int32_t lockMode, bool layeredSupported);

// (100 - transparency) * 255 / 100 for a held transparency (kKeyTransparency
// plus one) of any value, as a byte: 255 from 0 down, 0 from 100 up.
std::uint8_t TransparencyAlpha(std::int32_t transparency);

// Step 11: the alpha of a popup whose face has no alpha of its own, or none.
// kKeyTransparency 0 (clockTransparency 1) gives 252, 90 gives 22.
std::optional<std::uint8_t> ConstantAlpha(const ClockConfig& config, bool layeredSupported,
                                          bool skinHasAlpha);

} // namespace tw
