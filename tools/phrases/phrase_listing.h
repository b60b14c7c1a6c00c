// What `scripts/tool phrases` prints: for every minute of the day the names
// a voice pack would play, from the plugin's own scheduler and builder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct PackNames {
    std::vector<std::string> names; // the WAVE resources that can be loaded
    std::string error;              // why the file was refused; "" when read
};

// A .Talk module, or a plain text file of names separated by white space.
PackNames ReadPackNames(const std::vector<std::uint8_t>& file);

// 1440 lines, "HH:MM" and " NAME" for every name played in order.
std::string PhraseListing(const std::vector<std::string>& names, bool say24H);

// The names the clock never looks for, in the pack's order.
std::vector<std::string> NamesNeverPlayed(const std::vector<std::string>& names);

} // namespace tools
