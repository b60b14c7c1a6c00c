/*
 * Answers existence checks from an exact-match set of names, logging each path before the lookup
 * so misses are recorded too.
 */
#include "fake_files.h"

#include "base/plugin_path.h"

namespace tw::fakes {

bool FakeFiles::FileExists(const char* path) {
    checks_.emplace_back(path);
    return existing_.count(path) != 0;
}

std::string FakeFiles::PluginFilePath(std::string_view name) {
    return ComposePluginFilePath(module_, name);
}

} // namespace tw::fakes
