/*
 * Reads the sound names out of a voice pack and works out which of them play at each minute.
 * ReadPackNames takes a module or a text list, PhraseListing feeds the names through the plugin's
 * resource cache and speech builder, and NamesNeverPlayed reports those outside the plugin's
 * candidates. The functions share no state; the list of names is what passes between them.
 */
#include "phrases/phrase_listing.h"

#include <cstdio>
#include <set>
#include <string_view>

#include "sound/resource_cache.h"
#include "sound/spoken_names.h"
#include "support/pe_resources.h"

namespace tools {

namespace {

// Accepts printable ASCII, tabs and line ends only. An empty file passes too and yields no names
// and no error.
bool LooksLikeText(const std::vector<std::uint8_t>& file) {
    for (std::uint8_t byte : file)
        if (!(byte >= 0x20 && byte < 0x7F) && byte != '\n' && byte != '\r' && byte != '\t')
            return false;
    return true;
}

} // namespace

PackNames ReadPackNames(const std::vector<std::uint8_t>& file) {
    PackNames pack;
    // Tested before the text check, so a file starting with these two letters is never read as a
    // list.
    if (file.size() >= 2 && file[0] == 'M' && file[1] == 'Z') {
        PeResourceList list = ReadPeResources(file);
        pack.error = list.error;
        // FindResource looks for the type by its upper-case name, as the
        // resource compiler stores it.
        for (const PeResource& r : list.resources)
            if (r.type == "WAVE" && r.loadable)
                pack.names.push_back(r.name);
        return pack;
    }
    if (!LooksLikeText(file)) {
        pack.error = "neither a voice pack module nor a text list of names";
        return pack;
    }
    std::string word;
    // Past the text check, a byte above the blank is a printable character. Runs of separators add
    // nothing because `word` is then empty.
    for (std::uint8_t byte : file) {
        if (byte > ' ') {
            word += static_cast<char>(byte);
        } else if (!word.empty()) {
            pack.names.push_back(word);
            word.clear();
        }
    }
    // Keeps a last name that has no separator after it.
    if (!word.empty())
        pack.names.push_back(word);
    return pack;
}

std::string PhraseListing(const std::vector<std::string>& names, bool say24H) {
    // std::less<> lets the set be searched with a string_view without building a string each time.
    std::set<std::string, std::less<>> held(names.begin(), names.end());
    const std::string cache =
        tw::BuildResourceCache([&](std::string_view name) { return held.count(name) > 0; });
    std::string out;
    for (int hour = 0; hour < 24; ++hour)
        for (int minute = 0; minute < 60; ++minute) {
            char clock[8];
            std::snprintf(clock, sizeof clock, "%02d:%02d", hour, minute);
            out += clock;
            for (const std::string& name : tw::SpokenNames(cache, hour, minute, say24H))
                out.append(" ").append(name);
            out += '\n';
        }
    return out;
}

// Names are compared exactly, case included. Repeated names stay repeated.
std::vector<std::string> NamesNeverPlayed(const std::vector<std::string>& names) {
    std::set<std::string, std::less<>> candidates;
    tw::ForEachResourceCandidate([&](std::string_view name) { candidates.emplace(name); });
    std::vector<std::string> never;
    for (const std::string& name : names)
        if (!candidates.count(name))
            never.push_back(name);
    return never;
}

} // namespace tools
