/*
 * Chooses how the clock's face reaches the screen and computes the opacity and mask for it, from
 * the arguments alone and without keeping state.
 */
#include "render/output_path.h"

#include "base/clock_modes.h"

namespace tw {

OutputPath ChooseClockOutput(const ClockConfig& c, const SkinSet& s, bool skinHasAlpha,
                             bool layeredSupported) {
    if (c.clockZOrder == kPlaceInTaskbar)
        return OutputPath::Taskbar;
    const bool theme = IsLoaded(s.main) && c.backgroundType == 1 &&
                       c.clockZOrder >= kPlaceOnDesktop && c.clockZOrder <= kPlaceOnTop;
    if (!theme)
        return OutputPath::Plain;
    // On the desktop even a skin with its own alpha falls through to Region.
    if (skinHasAlpha && layeredSupported && c.clockZOrder != kPlaceOnDesktop)
        return OutputPath::Layered;
    return OutputPath::Region;
}

std::uint8_t LayeredFrameAlpha(std::int32_t t) {
    if (t <= 0)
        return 255;
    if (t >= 100)
        return 0;
    // The quotient is truncated before the subtraction, so 50 gives 255 - 127 = 128, one more than
    // TransparencyAlpha's 127.
    return static_cast<std::uint8_t>(255 - 255 * t / 100);
}

std::vector<Pixel> AlphaRegionMask(const Pixel* bits, int width, int height) {
    std::vector<Pixel> mask;
    // A missing or empty picture gives an empty mask.
    if (bits == nullptr || width <= 0 || height <= 0)
        return mask;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    mask.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        mask[i] = (bits[i] >> 24) >= 3 ? kRegionInside : kRegionOutside;
    return mask;
}

} // namespace tw
