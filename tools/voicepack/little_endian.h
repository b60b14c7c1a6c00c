// Little-endian fields in byte strings, as WAV, icon and module files hold them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace voicepack {

// The bytes go through uint8_t so that one above 0x7F is not sign-extended: E8 03 gives 1000.
// Nothing checks the range, so the caller must know that both bytes exist.
inline uint16_t Read16(std::string_view b, size_t at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}
inline uint32_t Read32(std::string_view b, size_t at) {
    return uint32_t(Read16(b, at)) | uint32_t(Read16(b, at + 2)) << 16;
}
inline void Append16(std::string& s, uint32_t v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8 & 0xFF));
}
inline void Append32(std::string& s, uint32_t v) {
    Append16(s, v & 0xFFFF);
    Append16(s, v >> 16);
}
// Overwrites bytes in place, so the string must already reach past at + 1.
inline void Write16(std::string& s, size_t at, uint32_t v) {
    s[at] = char(v & 0xFF);
    s[at + 1] = char(v >> 8 & 0xFF);
}
inline void Write32(std::string& s, size_t at, uint32_t v) {
    Write16(s, at, v & 0xFFFF);
    Write16(s, at + 2, v >> 16);
}

} // namespace voicepack
