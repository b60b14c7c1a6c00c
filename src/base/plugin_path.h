// Paths of files in the plugins folder: beside the host's module file, in
// "Plugins\".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tw {

// The longest path the plugin composes or accepts as the module's name.
constexpr std::size_t kMaxPluginPath = 260;

// The module's file name cut after its last backslash, then "Plugins\" and
// `name`; a name without a backslash is followed by "Plugins\" as a whole.
// A module name or a result longer than kMaxPluginPath gives "", a path no
// file has, so callers see a missing file.
std::string ComposePluginFilePath(std::string_view moduleFileName, std::string_view name);

} // namespace tw
