#include "fake_config.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tw::fakes {

namespace {

// Text forms: ints decimal, hex as hex digits, fonts "face,size,weight,italic,charset,flags",
// rects "l,t,r,b", points "x,y". A value that doesn't parse reads as the default.
bool ParseInt(const std::string& text, long long& out, int base) {
    // strtoll stops at the terminator of an empty text too, so without this test an empty value
    // would pass as 0.
    if (text.empty())
        return false;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, base);
    // The whole text has to be used up: "12x" is refused, not read as 12.
    return *end == '\0';
}

} // namespace

// Seeds a value without logging it, so the log holds only what the code under test wrote.
void FakeConfig::Set(const std::string& section, const std::string& key, const std::string& value) {
    sections_[section][key] = value;
}

std::optional<std::string> FakeConfig::Get(const std::string& section,
                                           const std::string& key) const {
    auto s = sections_.find(section);
    if (s == sections_.end())
        return std::nullopt;
    auto k = s->second.find(key);
    if (k == s->second.end())
        return std::nullopt;
    return k->second;
}

bool FakeConfig::Has(const std::string& section, const std::string& key) const {
    return Get(section, key).has_value();
}

bool FakeConfig::BeginRead(const char* section) {
    // A refused start leaves the current section and the counters as they were.
    if (unavailable_)
        return false;
    reading_ = true;
    section_ = section;
    ++readBatches_;
    return true;
}

void FakeConfig::EndRead() {
    reading_ = false;
}

bool FakeConfig::BeginWrite(const char* section) {
    if (unavailable_)
        return false;
    writing_ = true;
    // Reads and writes share this one section, and neither End call restores the previous one. A
    // write begun during a read therefore moves the later reads to its own section.
    section_ = section;
    ++writeTransactions_;
    return true;
}

bool FakeConfig::EndWrite() {
    writing_ = false;
    return true;
}

std::optional<std::string> FakeConfig::Current(const char* key) const {
    return Get(section_, key);
}

void FakeConfig::Store(const char* key, const std::string& value) {
    sections_[section_][key] = value;
    writes_.push_back({section_, key, value});
}

std::int32_t FakeConfig::ReadInt(const char* key, std::int32_t defaultValue) {
    long long v = 0;
    auto text = Current(key);
    return text && ParseInt(*text, v, 10) ? static_cast<std::int32_t>(v) : defaultValue;
}

bool FakeConfig::ReadBool(const char* key, bool defaultValue) {
    long long v = 0;
    auto text = Current(key);
    // Read as hex, so "A0" is true and "0" or "00" is false; a word such as "true" doesn't parse
    // and gives the default.
    return text && ParseInt(*text, v, 16) ? v != 0 : defaultValue;
}

std::uint32_t FakeConfig::ReadHex(const char* key, std::uint32_t defaultValue) {
    long long v = 0;
    auto text = Current(key);
    // Parsed in 64 bits first, so "FFFFFFFF" arrives whole before it is narrowed.
    return text && ParseInt(*text, v, 16) ? static_cast<std::uint32_t>(v) : defaultValue;
}

// There is no default: a missing key gives an empty string. A long value is cut to leave room for
// the terminator, so a size of 5 keeps four characters.
void FakeConfig::ReadString(const char* key, char* buffer, int size) {
    if (size <= 0)
        return;
    auto text = Current(key);
    std::string value = text ? *text : std::string();
    std::size_t n = value.size() < static_cast<std::size_t>(size - 1)
                        ? value.size()
                        : static_cast<std::size_t>(size - 1);
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
}

namespace {

// "face,size,weight,italic,charset,flags[,colour,shadow,shadowColour]": the
// words both font records share, and the three of the coloured one.
struct FontText {
    char face[32] = {};
    int size = 0, weight = 0, italic = 0, charset = 0, flags = 0, shadow = 0;
    unsigned color = 0, shadowColor = 0;
};

bool ParseFont(const std::string& text, FontText& f) {
    // Face and size are required, the rest stay 0 when left out: "Arial,12" is accepted, "Arial"
    // is not. The width of 31 leaves the last byte of face for the terminator.
    return std::sscanf(text.c_str(), "%31[^,],%d,%d,%d,%d,%d,%x,%d,%x", f.face, &f.size, &f.weight,
                       &f.italic, &f.charset, &f.flags, &f.color, &f.shadow, &f.shadowColor) >= 2;
}

template <typename Font>
void CopyShared(const FontText& f, Font& font) {
    // The size comes from the target, so a font record's face must not be longer than the 32 bytes
    // of the source.
    std::memcpy(font.face, f.face, sizeof font.face);
    font.size = f.size;
    font.weight = f.weight;
    font.italic = f.italic;
    font.charset = f.charset;
    font.flags = f.flags;
}

} // namespace

// A missing or unreadable value leaves the font untouched, so whatever the caller put there serves
// as the default.
void FakeConfig::ReadFont(const char* key, HostFont& font) {
    FontText f;
    auto text = Current(key);
    if (text && ParseFont(*text, f))
        CopyShared(f, font);
}

void FakeConfig::ReadFontEx(const char* key, HostFontEx& font) {
    FontText f;
    auto text = Current(key);
    if (!text || !ParseFont(*text, f))
        return;
    CopyShared(f, font);
    // A text with only the six shared fields still overwrites these three, with 0.
    font.color = f.color;
    font.shadow = f.shadow;
    font.shadowColor = f.shadowColor;
}

void FakeConfig::ReadRect(const char* key, HostRect& rect) {
    auto text = Current(key);
    // Parsed into a local first: "1,2,3" would otherwise change three sides of the caller's
    // rectangle before failing.
    HostRect r{};
    if (text &&
        std::sscanf(text->c_str(), "%d,%d,%d,%d", &r.left, &r.top, &r.right, &r.bottom) == 4)
        rect = r;
}

void FakeConfig::ReadPoint(const char* key, HostPoint& point) {
    auto text = Current(key);
    HostPoint p{};
    if (text && std::sscanf(text->c_str(), "%d,%d", &p.x, &p.y) == 2)
        point = p;
}

void FakeConfig::WriteInt(const char* key, std::int32_t value) {
    Store(key, std::to_string(value));
}

void FakeConfig::WriteHex(const char* key, std::uint32_t value) {
    char text[16];
    // Upper-case digits without a prefix, at most eight of them, in the form ReadHex parses back.
    std::snprintf(text, sizeof text, "%X", value);
    Store(key, text);
}

void FakeConfig::WriteString(const char* key, const char* value) {
    Store(key, value);
}

// Counts each call, even for a value already in range. A value outside gets the replacement, not
// the nearest limit: 11 in 0 to 10 with replacement 5 becomes 5.
void FakeConfig::CheckRange(std::int32_t& value, std::int32_t min, std::int32_t max,
                            std::int32_t replacement) {
    ++rangeChecks_;
    if (value < min || value > max)
        value = replacement;
}

} // namespace tw::fakes
