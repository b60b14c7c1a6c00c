// Text and number helpers shared by the loader and the parsers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

// Decimal text; "-" for negatives, "0" for zero.
std::string IntToDecimal(std::int32_t value);

// Every digit is weighted by its position counted from the end of the text;
// other characters are skipped but still counted, and a "-" anywhere makes
// the result negative: "1:5" gives 105, "7a" gives 70. Wraps at 32 bits.
std::int32_t DigitsToInt(std::string_view text);

// Removes leading and trailing blanks (code 32 only).
std::string_view TrimSpaces(std::string_view text);

// Adds +-0.5 and truncates toward zero.
std::int32_t RoundAway(double value);

} // namespace tw
