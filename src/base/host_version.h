// The host's version as one number: the four parts of its file version
// written one after the other (a zero part as "0") and read as decimal.
#pragma once

#include <cstdint>

namespace tw {

// The oldest host the plugin runs in: 1.9.2.0.
constexpr std::int32_t kMinimumHostVersion = 1920;

struct FileVersionWords {
    std::uint16_t major, minor, release, build;
};

// From the two 32-bit halves of a fixed file version (most significant first).
FileVersionWords SplitFileVersion(std::uint32_t mostSignificant, std::uint32_t leastSignificant);

// 1.9.2.0 gives 1920, 10.0.0.0 gives 10000, no version information (all zero) 0.
std::int32_t VersionNumber(const FileVersionWords& words);

inline bool HostTooOld(std::int32_t versionNumber) {
    return versionNumber < kMinimumHostVersion;
}

} // namespace tw
