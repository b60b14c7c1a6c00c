// The resource directory of a Windows module file, read from its bytes
// without loading it. Every offset is checked against the file; a damaged
// file gives an error, never a read outside it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools {

struct PeResource {
    std::string type;      // the type's name ("WAVE"), or "#" and its number
    std::string name;      // likewise
    bool loadable = false; // some language's data lies inside the file
};

struct PeResourceList {
    std::vector<PeResource> resources; // in directory order
    std::string error;                 // why the file was refused; "" when read
};

// Reads a PE32 or PE32+ image. A module without resources has none.
PeResourceList ReadPeResources(const std::vector<std::uint8_t>& file);

} // namespace tools
