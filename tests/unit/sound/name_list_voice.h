// A voice pack given as a list of names: the plugin's own name list is
// built from it, and every word played is recorded.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sound/resource_cache.h"
#include "sound/voice_port.h"

namespace tw::fakes {

class NameListVoice : public VoicePort {
public:
    explicit NameListVoice(std::vector<std::string> names) : names_(names.begin(), names.end()) {
        cache_ = BuildResourceCache(
            [&](std::string_view name) { return names_.count(std::string(name)) > 0; });
    }

    bool HasModule() const override { return hasModule; }
    bool HasPhrase(std::string_view name) const override { return tw::HasPhrase(cache_, name); }
    void PlayPhrase(std::string_view name) override {
        played.emplace_back(name);
        if (onPlay)
            onPlay(played.size());
    }

    const std::string& Cache() const { return cache_; }

    bool hasModule = true;
    std::vector<std::string> played;
    // Called after every word with the number of words played so far.
    std::function<void(std::size_t)> onPlay;

private:
    std::set<std::string> names_;
    std::string cache_;
};

// "1N".."9N" style ranges: prefix + n + suffix for n in [from, to].
inline std::vector<std::string> Range(int from, int to, const std::string& suffix,
                                      const std::string& prefix = "") {
    std::vector<std::string> names;
    for (int n = from; n <= to; ++n)
        names.push_back(prefix + std::to_string(n) + suffix);
    return names;
}

inline std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace tw::fakes
