// A file system of names only: a set of existing files, and every check
// made against it, in order.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "config/file_port.h"

namespace tw::fakes {

class FakeFiles : public FilePort {
public:
    // The host module's file name from which plugin paths are composed.
    explicit FakeFiles(std::string moduleFileName = "C:\\Torvane\\Torvane.exe")
        : module_(std::move(moduleFileName)) {}

    void Add(const std::string& path) { existing_.insert(path); }
    void Remove(const std::string& path) { existing_.erase(path); }

    bool FileExists(const char* path) override;
    std::string PluginFilePath(std::string_view name) override;

    const std::vector<std::string>& Checks() const { return checks_; }

private:
    std::string module_;
    std::set<std::string> existing_;
    std::vector<std::string> checks_;
};

} // namespace tw::fakes
