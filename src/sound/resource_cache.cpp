/*
 * Generates a fixed sequence of candidate names, asks a callback about each and collects the held
 * ones in one string. HasPhrase later searches that string, so both sides depend on the same
 * blanks around a name.
 */
#include "sound/resource_cache.h"

#include <cstdio>

namespace tw {

namespace {

// Names are generated, not stored: the core keeps no tables that need
// constructing when the module loads.
class NameMaker {
public:
    explicit NameMaker(const std::function<void(std::string_view)>& visit) : visit_(visit) {}

    void Number(int n, const char* suffix) { Emit("", n, suffix); }
    void Prefixed(const char* prefix, int n) { Emit(prefix, n, ""); }
    void Fixed(const char* name) { visit_(name); }

private:
    void Emit(const char* prefix, int n, const char* suffix) {
        // The longest names, such as "59NN", fit easily. The view passed on points into this local
        // buffer, so a visitor that keeps a name must copy it.
        char name[16];
        int length = std::snprintf(name, sizeof name, "%s%d%s", prefix, n, suffix);
        visit_(std::string_view(name, static_cast<std::size_t>(length)));
    }

    const std::function<void(std::string_view)>& visit_;
};

} // namespace

void ForEachResourceCandidate(const std::function<void(std::string_view)>& visit) {
    // The groups below give 24 + 100 + 180 + 50 + 14 = 368 names; changing a range or list means
    // changing kResourceCandidateCount too.
    NameMaker make(visit);
    for (int n = 1; n <= 12; ++n) {
        make.Number(n, "A");
        make.Number(n, "P");
    }
    for (int n = 0; n <= 24; ++n) {
        make.Number(n, "C");
        make.Prefixed("T", n);
        make.Number(n, "H");
        make.Prefixed("H", n);
    }
    for (int n = 0; n <= 59; ++n) {
        make.Number(n, "M");
        make.Number(n, "N");
        make.Number(n, "NN");
    }
    for (int n = 0; n <= 9; ++n)
        for (const char* prefix : {"H", "M", "N", "J", "A"})
            make.Prefixed(prefix, n);
    for (const char* name :
         {"0C", "20X", "30X", "40X", "50X", "JJ", "AN", "AM", "PM", "HH", "MM", "NN", "TI", "TX"})
        make.Fixed(name);
}

std::string BuildResourceCache(const std::function<bool(std::string_view)>& holds) {
    // Holding only "AM" and "PM" gives "  AM PM ": neighbours share one blank, and the last blank
    // closes the final name.
    std::string cache = " ";
    ForEachResourceCandidate([&](std::string_view name) {
        if (holds(name)) {
            cache += ' ';
            cache += name;
        }
    });
    cache += ' ';
    return cache;
}

bool HasPhrase(std::string_view cache, std::string_view name) {
    // A name with a blank inside could match across two neighbouring entries.
    if (name.empty() || name.find(' ') != std::string_view::npos)
        return false;
    // A hit inside a longer name is passed over: "5M" is first found within "15M", where the
    // character before it is "1", and the search goes on one place further.
    for (std::size_t at = cache.find(name); at != std::string_view::npos;
         at = cache.find(name, at + 1))
        if (at > 0 && cache[at - 1] == ' ' && at + name.size() < cache.size() &&
            cache[at + name.size()] == ' ')
            return true;
    return false;
}

} // namespace tw
