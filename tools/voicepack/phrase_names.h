// The phrase names a voice pack can usefully hold: exactly the names the clock tests for when
// it lists what a loaded pack offers, taken from the clock's own list (sound/resource_cache).
// A recording under any other name is never found.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace voicepack {

// The 368 names in the order the clock tests them; "H0" to "H9" and "0C" occur twice.
const std::vector<std::string>& ResourceCacheCandidates();

// True for a name the clock can find (upper case, as it asks for it).
bool IsPhraseName(std::string_view name);

} // namespace voicepack
