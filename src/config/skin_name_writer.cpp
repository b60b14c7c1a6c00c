/*
 * Saves a skin name only when it has changed, sparing the store a needless write; both names must
 * be non-null.
 */
#include "config/skin_name_writer.h"

#include <cstring>

#include "config/config_names.h"
#include "config/setting_writers.h"

namespace tw {

void WriteSkinName(ConfigPort& config, const char* newName, const char* key, const char* oldName) {
    if (std::strcmp(newName, oldName) != 0)
        WriteTextSetting(config, kPluginName, key, newName);
}

} // namespace tw
