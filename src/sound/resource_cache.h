// The list of phrase names a voice pack holds. Every name stands between two
// blanks, so a lookup is a substring search for blank, name, blank.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tw {

constexpr int kResourceCandidateCount = 368;

// Calls `visit` with every name the list can hold, in the order they are
// tested. Some names ("H0" to "H9", "0C") come twice, and are listed twice
// when held.
void ForEachResourceCandidate(const std::function<void(std::string_view)>& visit);

// The list for a pack: " " then " NAME" for every candidate `holds` confirms,
// then " ". `holds` answers whether the pack has the name as a WAVE resource
// that can be loaded.
std::string BuildResourceCache(const std::function<bool(std::string_view)>& holds);

// The name is in the list. The empty name never is.
bool HasPhrase(std::string_view cache, std::string_view name);

} // namespace tw
