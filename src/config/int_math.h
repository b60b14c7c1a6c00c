// Integer arithmetic on values read from the configuration, which may hold
// anything a 32-bit int can: results are computed wide and saturated, so
// no sum or product overflows.
#pragma once

#include <cstdint>
#include <limits>

namespace tw {

constexpr std::int32_t SaturateToInt32(std::int64_t value) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < lo ? lo : value > hi ? hi : value);
}

constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    return SaturateToInt32(static_cast<std::int64_t>(a) + b);
}

constexpr std::int32_t SaturatingMul(std::int32_t a, std::int32_t b) {
    return SaturateToInt32(static_cast<std::int64_t>(a) * b);
}

// (to - from) div by, truncating toward zero, for to >= from.
constexpr std::int32_t SpanDiv(std::int32_t from, std::int32_t to, std::int32_t by) {
    return SaturateToInt32((static_cast<std::int64_t>(to) - from) / by);
}

} // namespace tw
