/*
 * Locale-free conversions between numbers and text, plus trimming and rounding. Reading is
 * lenient: no input is reported as an error.
 */
#include "text_helpers.h"

namespace tw {

std::string IntToDecimal(std::int32_t value) {
    // Unsigned magnitude, so the most negative value has one too.
    std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    char digits[12];
    int n = 0;
    // Runs at least once, so 0 gives "0". Digits come out lowest first and are reversed below; ten
    // at most, so the buffer suffices.
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    std::string text;
    if (value < 0)
        text.push_back('-');
    while (n > 0)
        text.push_back(digits[--n]);
    return text;
}

std::int32_t DigitsToInt(std::string_view text) {
    // Unsigned, so too many digits wrap around instead of overflowing a signed type.
    std::uint32_t total = 0;
    std::uint32_t weight = 1;
    bool negative = false;
    // Read from the right. Other characters add nothing but still take up a decimal place: "1a2"
    // gives 2 + 100 = 102. A minus counts wherever it stands.
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        if (*it >= '0' && *it <= '9')
            total += static_cast<std::uint32_t>(*it - '0') * weight;
        else if (*it == '-')
            negative = true;
        weight *= 10;
    }
    return static_cast<std::int32_t>(negative ? 0u - total : total);
}

std::string_view TrimSpaces(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    std::size_t last = text.find_last_not_of(' ');
    // The result is a view into the caller's text and must not outlive it.
    return text.substr(first, last - first + 1);
}

std::int32_t RoundAway(double value) {
    // The cast drops the fraction: 2.5 becomes 3.0 and gives 3, -2.5 gives -3. The shifted value
    // must fit 32 bits.
    return static_cast<std::int32_t>(value < 0 ? value - 0.5 : value + 0.5);
}

} // namespace tw
