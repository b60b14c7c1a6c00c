/*
 * Turns the two halves of a file version into four words, then into one number by joining their
 * decimal texts.
 */
#include "base/host_version.h"

#include <string>

#include "base/text_helpers.h"

namespace tw {

FileVersionWords SplitFileVersion(std::uint32_t mostSignificant, std::uint32_t leastSignificant) {
    // Halves 0x00010009 and 0x00020000 give 1, 9, 2, 0, which VersionNumber joins to "1920".
    return {static_cast<std::uint16_t>(mostSignificant >> 16),
            static_cast<std::uint16_t>(mostSignificant & 0xFFFF),
            static_cast<std::uint16_t>(leastSignificant >> 16),
            static_cast<std::uint16_t>(leastSignificant & 0xFFFF)};
}

std::int32_t VersionNumber(const FileVersionWords& words) {
    std::string text;
    for (std::uint16_t part : {words.major, words.minor, words.release, words.build})
        text += IntToDecimal(part);
    return DigitsToInt(text);
}

} // namespace tw
