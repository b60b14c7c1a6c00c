// The decisions behind bringing the face to the screen: which output path
// a window takes, the constant alpha of a layered frame, and the shape of
// an alpha skin outside the layered path.
#pragma once

#include <cstdint>
#include <vector>

#include "config/clock_config.h"
#include "config/skin_set.h"
#include "render/canvas_port.h"

namespace tw {

enum class OutputPath { Layered, Region, Taskbar, Plain };

// Fixed when the clock window is created.
OutputPath ChooseClockOutput(const ClockConfig& config, const SkinSet& skins, bool skinHasAlpha,
                             bool layeredSupported);

// The constant alpha of a layered frame for a transparency T (percent).
std::uint8_t LayeredFrameAlpha(std::int32_t transparency);

constexpr Pixel kRegionInside = 0xFF000000;  // opaque black
constexpr Pixel kRegionOutside = 0xFFFF00FF; // magenta: the key colour

// Black where a picture's alpha is 3 or more, magenta where it is below.
// `bits` are the picture's 32-bit pixels; the mask has the same layout.
std::vector<Pixel> AlphaRegionMask(const Pixel* bits, int width, int height);

} // namespace tw
