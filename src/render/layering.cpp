#include "render/layering.h"

#include "base/clock_modes.h"

#include <algorithm>

namespace tw {

bool OsHasLayeredWindows(const HostOsVersion* osVersion) {
    return osVersion != nullptr && osVersion->major >= 5;
}

std::uint8_t LayeredStyleValue(std::int32_t clockTransparency, bool skinHasAlpha) {
    // Unsigned: the low byte of the sum, whatever the transparency holds.
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(clockTransparency) +
                                     (skinHasAlpha ? 1u : 0u));
}

void DropClockTransparency(ClockConfig& config, bool layeredSupported) {
    if (config.clockZOrder == kPlaceOnDesktop || config.clockZOrder == kPlaceInTaskbar ||
        !layeredSupported)
        config.clockTransparency = 0;
}

std::uint32_t GhostBit(std::int32_t lockMode, bool layeredSupported) {
    return lockMode == kLockGhost && layeredSupported ? kExTransparent : 0;
}

std::uint8_t TransparencyAlpha(std::int32_t transparency) {
    // kKeyTransparency is stored as any 32-bit value (the settings page offers
    // 0..90, the loader bounds nothing): wide, then cut to a byte, so 1000
    // and ten million are both invisible and no product overflows.
    const std::int64_t alpha = (100 - std::int64_t{transparency}) * 255 / 100;
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(alpha, 0, 255));
}

std::optional<std::uint8_t> ConstantAlpha(const ClockConfig& config, bool layeredSupported,
                                          bool skinHasAlpha) {
    if (config.clockTransparency == 0 || !layeredSupported || skinHasAlpha ||
        config.clockZOrder < kPlaceNormal)
        return std::nullopt;
    return TransparencyAlpha(config.clockTransparency);
}

} // namespace tw
