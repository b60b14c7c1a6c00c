/*
 * Wraps each single value in one BeginWrite and EndWrite pair; the public functions differ only in
 * the port call their lambda makes.
 */
#include "config/setting_writers.h"

namespace tw {

namespace {

template <typename Set>
bool WriteOne(ConfigPort& config, const char* section, Set set) {
    // When BeginWrite refuses, neither the setter nor EndWrite runs; otherwise EndWrite alone
    // decides the answer.
    if (!config.BeginWrite(section))
        return false;
    set();
    return config.EndWrite();
}

} // namespace

bool WriteBoolSetting(ConfigPort& config, const char* section, const char* key, bool value) {
    return WriteOne(config, section, [&] { config.WriteHex(key, value ? 1u : 0u); });
}

bool WriteTextSetting(ConfigPort& config, const char* section, const char* key, const char* value) {
    return WriteOne(config, section, [&] { config.WriteString(key, value); });
}

bool WriteIntSetting(ConfigPort& config, const char* section, const char* key, std::int32_t value) {
    return WriteOne(config, section, [&] { config.WriteInt(key, value); });
}

} // namespace tw
