/*
 * Decides from the settings, the skin and the system how transparency is applied.
 * DropClockTransparency has to run before ConstantAlpha, which doesn't itself exclude z-order 3.
 */
#include "frame/layering.h"

namespace tw {

bool OsHasLayeredWindows(const HostOsVersion* osVersion) {
    return osVersion != nullptr && osVersion->major >= 5;
}

std::uint8_t LayeredStyleValue(std::int32_t clockTransparency, bool skinHasAlpha) {
    // Nonzero when either cause applies: an alpha skin at transparency 0 gives 1.
    return static_cast<std::uint8_t>(clockTransparency + (skinHasAlpha ? 1 : 0));
}

void DropClockTransparency(ClockConfig& config, bool layeredSupported) {
    if (config.clockZOrder == 0 || config.clockZOrder == 3 || !layeredSupported)
        config.clockTransparency = 0;
}

std::uint32_t GhostBit(std::int32_t lockMode, bool layeredSupported) {
    return lockMode == 3 && layeredSupported ? kExTransparent : 0;
}

std::optional<std::uint8_t> ConstantAlpha(const ClockConfig& config, bool layeredSupported,
                                          bool skinHasAlpha) {
    if (config.clockTransparency == 0 || !layeredSupported || skinHasAlpha ||
        config.clockZOrder < 1)
        return std::nullopt;
    // Transparency 30 gives 70 * 255 / 100 = 178 after integer division; 0 has already returned
    // above.
    std::int32_t alpha = (100 - config.clockTransparency) * 255 / 100;
    // The loader keeps the transparency within 0..100; stay a byte regardless.
    if (alpha < 0)
        alpha = 0;
    if (alpha > 255)
        alpha = 255;
    return static_cast<std::uint8_t>(alpha);
}

} // namespace tw
