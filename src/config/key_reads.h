// Reads of one key into its field of a freshly reset ClockConfig: the
// field's initial value (clock_config.h) is the default, so each default is
// written once. LoadClockConfig resets the record before it reads.
#pragma once

#include "config/clock_config.h"
#include "config/config_port.h"

namespace tw {

inline void ReadKey(ConfigPort& cfg, const char* key, std::int32_t& field) {
    field = cfg.ReadInt(key, field);
}

inline void ReadKey(ConfigPort& cfg, const char* key, bool& field) {
    field = cfg.ReadBool(key, field);
}

inline void ReadKey(ConfigPort& cfg, const char* key, FixedText& field) {
    cfg.ReadString(key, field, kTextSize);
}

// A colour held exactly as read.
inline void ReadKey(ConfigPort& cfg, const char* key, std::uint32_t& field) {
    field = cfg.ReadHex(key, field);
}

// A colour stored as 0xRRGGBB and held as COLORREF: the default goes in the
// stored form (the exchange of red and blue is its own inverse).
inline void ReadColour(ConfigPort& cfg, const char* key, std::uint32_t& field) {
    field = ConvertColour(cfg.ReadHex(key, ConvertColour(field)));
}

// The read, then the host's range check.
inline void ReadChecked(ConfigPort& cfg, const char* key, std::int32_t& field, std::int32_t min,
                        std::int32_t max, std::int32_t replacement) {
    ReadKey(cfg, key, field);
    cfg.CheckRange(field, min, max, replacement);
}

} // namespace tw
