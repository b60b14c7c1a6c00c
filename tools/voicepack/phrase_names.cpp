/*
 * Gathers, on first use, the names that tw::ForEachResourceCandidate hands to its callback, keeps
 * them for the life of the program, and looks a name up by an exact, case-sensitive linear search.
 */
#include "phrase_names.h"

#include <algorithm>

#include "sound/resource_cache.h"

namespace voicepack {

const std::vector<std::string>& ResourceCacheCandidates() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        tw::ForEachResourceCandidate([&](std::string_view name) { all.emplace_back(name); });
        return all;
    }();
    return names;
}

bool IsPhraseName(std::string_view name) {
    const std::vector<std::string>& names = ResourceCacheCandidates();
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace voicepack
