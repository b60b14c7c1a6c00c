/*
 * Converts between the text of a configuration value and typed numbers, switches, fonts,
 * rectangles and points. ParseInt and ParseHex do the checking of digits and range; the composite
 * parsers split at commas with SplitFields and hand them the numeric fields. One bad field rejects
 * the whole text, so no half-filled value gets out. The formatters write the same comma-separated
 * forms back.
 */
#include "cfg_values.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "cfg_document.h"

namespace cfg {

namespace {

// Yields at least one field, and empty ones count: "" gives one, "a,,b" three. The fields are
// views into `text`, and a comma can't be part of a field.
std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (true) {
        std::size_t comma = text.find(',', at);
        if (comma == std::string_view::npos) {
            fields.push_back(TrimBlanks(text.substr(at)));
            return fields;
        }
        fields.push_back(TrimBlanks(text.substr(at, comma - at)));
        at = comma + 1;
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Lowers ASCII capitals in `a` alone, so `b` must be given in lower case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

bool InRange(std::int32_t v, std::int32_t lo, std::int32_t hi) {
    return v >= lo && v <= hi;
}

} // namespace

std::optional<std::int32_t> ParseInt(std::string_view text) {
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // One more than the largest int32 passes here, since "-2147483648" needs it; the check
        // after the sign refuses it for positive numbers. Testing at each digit also keeps the
        // 64-bit value from overflowing on long input.
        if (value > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::uint32_t> ParseHex(std::string_view text) {
    text = TrimBlanks(text);
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    else if (!text.empty() && (text.front() == '$' || text.front() == '#'))
        text.remove_prefix(1);
    // A bare prefix such as "0x" or "#" is no number.
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // Checks the value and not the digit count, so extra leading zeros do no harm.
        if (value > 0xFFFFFFFFULL)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::optional<bool> ParseBool(std::string_view text) {
    text = TrimBlanks(text);
    for (std::string_view word : {"true", "yes", "on"}) {
        if (EqualsNoCase(text, word))
            return true;
    }
    for (std::string_view word : {"false", "no", "off"}) {
        if (EqualsNoCase(text, word))
            return false;
    }
    // Decimal is tried first; hex then catches forms such as "0x0" (false) and "$1" (true).
    if (auto v = ParseInt(text))
        return *v != 0;
    if (auto v = ParseHex(text))
        return *v != 0;
    return std::nullopt;
}

std::optional<FontValue> ParseFont(std::string_view text) {
    std::vector<std::string_view> f = SplitFields(text);
    if (f.size() < 2 || f.size() > 9)
        return std::nullopt;
    FontValue font;
    // The length is in bytes; 31 leave room for the terminator in the 32-byte face arrays of the
    // SDK's font records.
    if (f[0].empty() || f[0].size() > kMaxFaceLength)
        return std::nullopt;
    font.face = std::string(f[0]);
    // Decimal fields by position; 6 and 8 are colours.
    std::int32_t* ints[] = {nullptr,     &font.size, &font.weight, &font.italic, &font.charset,
                            &font.flags, nullptr,    &font.shadow, nullptr};
    // Fields beyond the end of the text keep their defaults: "Face,10,700" sets size and weight
    // and leaves charset at 1. A field that is present but empty, as in "Face,10,,1", fails to
    // parse and rejects the font.
    for (std::size_t i = 1; i < f.size(); ++i) {
        if (ints[i]) {
            auto v = ParseInt(f[i]);
            if (!v)
                return std::nullopt;
            *ints[i] = *v;
        } else {
            auto v = ParseHex(f[i]);
            if (!v)
                return std::nullopt;
            (i == 6 ? font.color : font.shadowColor) = *v;
        }
    }
    // Italic, flags and shadow have no range check beyond int32.
    if (font.size < 0 || !InRange(font.weight, 0, 1000) || !InRange(font.charset, 0, 255))
        return std::nullopt;
    return font;
}

// The edges are not compared, so right may be less than left.
std::optional<RectValue> ParseRect(std::string_view text) {
    std::vector<std::string_view> f = SplitFields(text);
    if (f.size() != 4)
        return std::nullopt;
    auto l = ParseInt(f[0]), t = ParseInt(f[1]), r = ParseInt(f[2]), b = ParseInt(f[3]);
    if (!l || !t || !r || !b)
        return std::nullopt;
    return RectValue{*l, *t, *r, *b};
}

std::optional<PointValue> ParsePoint(std::string_view text) {
    std::vector<std::string_view> f = SplitFields(text);
    if (f.size() != 2)
        return std::nullopt;
    auto x = ParseInt(f[0]), y = ParseInt(f[1]);
    if (!x || !y)
        return std::nullopt;
    return PointValue{*x, *y};
}

std::string FormatInt(std::int32_t value) {
    return std::to_string(value);
}

// Without a prefix, which ParseHex accepts: 255 gives "0000FF". A 32-bit value needs at most eight
// digits and the terminator, so 16 bytes suffice.
std::string FormatHex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(value));
    return text;
}

// The short form drops the colours and the shadow, so ParseFont returns their defaults for it. The
// face is written as it is and must hold no comma to read back.
std::string FormatFont(const FontValue& font, bool extended) {
    std::string out = font.face;
    for (std::int32_t v : {font.size, font.weight, font.italic, font.charset, font.flags})
        out += "," + FormatInt(v);
    if (extended)
        out += "," + FormatHex(font.color) + "," + FormatInt(font.shadow) + "," +
               FormatHex(font.shadowColor);
    return out;
}

std::string FormatRect(const RectValue& rect) {
    return FormatInt(rect.left) + "," + FormatInt(rect.top) + "," + FormatInt(rect.right) + "," +
           FormatInt(rect.bottom);
}

std::string FormatPoint(const PointValue& point) {
    return FormatInt(point.x) + "," + FormatInt(point.y);
}

// With no buffer or no room, nothing is written.
void CopyText(std::string_view text, char* buffer, int size) {
    if (!buffer || size <= 0)
        return;
    // One byte is kept for the terminator: "hello" into 4 bytes gives "hel", and a size of 1 gives
    // an empty string.
    std::size_t n = text.size() < static_cast<std::size_t>(size - 1)
                        ? text.size()
                        : static_cast<std::size_t>(size - 1);
    // The text may lie inside the buffer (a default passed as the buffer).
    std::memmove(buffer, text.data(), n);
    buffer[n] = '\0';
}

} // namespace cfg
