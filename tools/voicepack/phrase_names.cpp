#include "phrase_names.h"

#include <algorithm>

namespace voicepack {

namespace {

std::vector<std::string> BuildCandidates() {
    std::vector<std::string> names;
    auto n = [](int v) { return std::to_string(v); };
    for (int i = 1; i <= 12; ++i) {
        names.push_back(n(i) + "A");
        names.push_back(n(i) + "P");
    }
    for (int i = 0; i <= 24; ++i) {
        names.push_back(n(i) + "C");
        names.push_back("T" + n(i));
        names.push_back(n(i) + "H");
        names.push_back("H" + n(i));
    }
    for (int i = 0; i <= 59; ++i) {
        names.push_back(n(i) + "M");
        names.push_back(n(i) + "N");
        names.push_back(n(i) + "NN");
    }
    for (int i = 0; i <= 9; ++i) {
        for (const char* prefix : {"H", "M", "N", "J", "A"})
            names.push_back(prefix + n(i));
    }
    for (const char* fixed :
         {"0C", "20X", "30X", "40X", "50X", "JJ", "AN", "AM", "PM", "HH", "MM", "NN", "TI", "TX"})
        names.push_back(fixed);
    return names;
}

} // namespace

const std::vector<std::string>& ResourceCacheCandidates() {
    static const std::vector<std::string> names = BuildCandidates();
    return names;
}

bool IsPhraseName(std::string_view name) {
    const std::vector<std::string>& names = ResourceCacheCandidates();
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace voicepack
