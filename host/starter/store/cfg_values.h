// The text forms of the value kinds: ints in decimal, hex numbers, switches,
// fonts, rectangles and points. A parser answers nothing for a malformed
// text, so the caller keeps its default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cfg {

// Decimal with an optional sign; nothing else on the line but blanks.
std::optional<std::int32_t> ParseInt(std::string_view text);
// Hex digits with an optional "0x", "$" or "#" in front; at most 32 bits.
std::optional<std::uint32_t> ParseHex(std::string_view text);
// 1/0, true/false, yes/no, on/off, or any number (non-zero is true).
std::optional<bool> ParseBool(std::string_view text);

// "face,size[,weight[,italic[,charset[,flags[,colour[,shadow[,shadowColour]]]]]]]";
// the fields left out take the values below.
struct FontValue {
    std::string face; // 1 to 31 characters
    std::int32_t size = 0;
    std::int32_t weight = 400;
    std::int32_t italic = 0;
    std::int32_t charset = 1; // DEFAULT_CHARSET
    std::int32_t flags = 0;
    std::uint32_t color = 0; // hex, 0xRRGGBB
    std::int32_t shadow = 0;
    std::uint32_t shadowColor = 0; // hex, 0xRRGGBB
};
constexpr std::size_t kMaxFaceLength = 31;
std::optional<FontValue> ParseFont(std::string_view text);

struct RectValue {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};
std::optional<RectValue> ParseRect(std::string_view text); // "left,top,right,bottom"

struct PointValue {
    std::int32_t x = 0, y = 0;
};
std::optional<PointValue> ParsePoint(std::string_view text); // "x,y"

std::string FormatInt(std::int32_t value);
std::string FormatHex(std::uint32_t value); // at least six digits, capitals
// The six fields of a font, or all nine with `extended`.
std::string FormatFont(const FontValue& font, bool extended);
std::string FormatRect(const RectValue& rect);
std::string FormatPoint(const PointValue& point);

// Into a caller's buffer of `size` bytes: cut to fit, always terminated.
void CopyText(std::string_view text, char* buffer, int size);

} // namespace cfg
