// Writes a 32-bit Windows module that holds nothing but resources: one ".rsrc" section, no
// code, no entry point, no imports, no relocations to apply. Windows opens it as a data file or
// image resource and finds its resources by type and name; nothing in it can run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace voicepack {

// A resource type or name: a number, or a name of upper-case letters and digits. The loader
// compares names without regard to case after folding them one way or the other; with this
// alphabet every folding orders them alike, so its binary search finds each one.
struct ResourceId {
    uint16_t number = 0;
    std::string name; // used when not empty

    static ResourceId Number(uint16_t n) { return {n, {}}; }
    static ResourceId Name(std::string n) { return {0, std::move(n)}; }
};

struct Resource {
    ResourceId type;
    ResourceId name;
    std::string data;
};

constexpr uint16_t kTypeIcon = 3;
constexpr uint16_t kTypeString = 6;
constexpr uint16_t kTypeGroupIcon = 14;

// True for a resource name this writer accepts: 1 to 64 characters A-Z and 0-9.
bool IsResourceName(std::string_view name);

// The module's bytes, or false and why (a bad or repeated name, too much data). Resources
// with equal bytes share one copy. The result depends only on the resources, so builds repeat
// bit for bit.
bool WriteResourceModule(const std::vector<Resource>& resources, std::string& module,
                         std::string& error);

} // namespace voicepack
