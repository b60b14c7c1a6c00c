// The file port over starter.dll's FileExists and the plugins folder of
// the host's module.
#pragma once

#include "config/file_port.h"
#include "TorvaneSDK.h"

namespace tw {

class HostFilePort final : public FilePort {
public:
    explicit HostFilePort(const HostInfo& host) : host_(host) {}
    bool FileExists(const char* path) override;
    std::string PluginFilePath(std::string_view name) override;

private:
    const HostInfo& host_;
};

} // namespace tw
