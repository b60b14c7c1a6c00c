// How the calendar window is made at start: its corrections in memory, its
// click-through bit, its constant alpha and its output path.
#pragma once

#include <cstdint>
#include <optional>

#include "config/clock_config.h"
#include "config/skin_set.h"
#include "render/output_path.h"

namespace tw {

struct CalendarCreation {
    bool skinHasAlpha = false;  // kKeyCalendarBackground has its own alpha
    std::uint32_t ghostBit = 0; // WS_EX_TRANSPARENT for the ghost lock
    // SetLayered's alpha for a calendar without its own alpha, when it has one.
    std::optional<std::uint8_t> constantAlpha;
    OutputPath path = OutputPath::Region; // Layered or Region
};

// On the desktop or without layered windows the ghost lock becomes
// unlocked and the calendar opaque (in `config`, never written back).
CalendarCreation PrepareCalendarCreation(ClockConfig& config, const SkinSet& skins,
                                         bool layeredSupported);

} // namespace tw
