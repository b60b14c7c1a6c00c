#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "checks.h"
#include "fuzz_input.h"
#include "sound/phrase_builder.h"
#include "sound/resource_cache.h"
#include "sound/spoken_names.h"

namespace fuzzcheck {

namespace {

// The most a time can take: the time word, up to five words for the hour
// and for the minutes, the minute word, the marker and the closing word.
constexpr std::size_t kMostWords = 14;

class PackVoice final : public tw::VoicePort {
public:
    PackVoice(const std::string& cache, std::atomic<bool>& loaded, std::size_t stopAfter)
        : cache_(cache), loaded_(loaded), stopAfter_(stopAfter) {}
    bool HasModule() const override { return true; }
    bool HasPhrase(std::string_view name) const override { return tw::HasPhrase(cache_, name); }
    void PlayPhrase(std::string_view name) override {
        played.emplace_back(name);
        if (played.size() == stopAfter_)
            loaded_ = false; // the pack is unloaded while this word plays
    }
    std::vector<std::string> played;

private:
    const std::string& cache_;
    std::atomic<bool>& loaded_;
    std::size_t stopAfter_;
};

// The names the pack list is built from, in the order they are asked for,
// and where each stands (some come twice).
struct Candidates {
    std::vector<std::string> names;
    std::map<std::string, std::vector<std::size_t>, std::less<>> index;
    Candidates() {
        tw::ForEachResourceCandidate([&](std::string_view n) {
            index[std::string(n)].push_back(names.size());
            names.emplace_back(n);
        });
    }
};

const Candidates& TheCandidates() {
    static const Candidates candidates;
    return candidates;
}

std::string Said(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names)
        text += " " + n;
    return text;
}

} // namespace

std::string CheckPhrases(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const Candidates& all = TheCandidates();
    // The pack: each candidate held or not, and a few names of any bytes,
    // which the clock never asks for.
    std::vector<bool> held(all.names.size());
    const int density = in.Between(0, 255);
    for (std::size_t i = 0; i < held.size(); ++i)
        held[i] = in.Byte() < density;
    std::size_t asked = 0;
    const std::string cache =
        tw::BuildResourceCache([&](std::string_view) { return held[asked++]; });
    auto inPack = [&](const std::string& name) {
        const auto found = all.index.find(name);
        if (found == all.index.end())
            return false;
        for (std::size_t i : found->second)
            if (held[i])
                return true;
        return false;
    };
    for (int probe = 0; probe < 4; ++probe) {
        const std::size_t i = std::size_t(in.Between(0, int(all.names.size()) - 1));
        if (tw::HasPhrase(cache, all.names[i]) != inPack(all.names[i]))
            return "the pack's list is wrong about " + all.names[i];
    }
    // Nor does a lookup find what the pack was never asked for ("1N 2N").
    const std::string other = in.Text(8);
    if (all.index.count(other) == 0 && tw::HasPhrase(cache, other))
        return "the pack's list holds \"" + other + "\"";
    const bool say24H = in.Bit();
    const int hour = in.Between(0, 23), minute = in.Between(0, 59);
    const std::vector<std::string> names = tw::SpokenNames(cache, hour, minute, say24H);
    const std::string when = " at " + std::to_string(hour) + ":" + std::to_string(minute);
    for (const std::string& n : names)
        if (!inPack(n))
            return "played " + n + ", which the pack lacks," + when;
    if (names.size() > kMostWords)
        return std::to_string(names.size()) + " words:" + Said(names) + when;

    // The phrase itself, at any marker, stopped after some word by an unload.
    tw::PhraseSettings settings;
    settings.say24H = in.Bit();
    const int marker = in.Between(0, 2);
    settings.amPmMarker = marker == 0 ? 0 : marker == 1 ? 'a' : 'p';
    const int phraseHour = settings.amPmMarker == 0 ? hour : hour % 12 + 1;
    auto speak = [&](std::size_t stopAfter, std::vector<std::string>& played) {
        std::atomic<bool> loaded{true};
        std::string used;
        PackVoice voice(cache, loaded, stopAfter);
        tw::Speaker speaker{voice, loaded, used, settings};
        tw::SpeakTimePhrase(speaker, true, phraseHour, minute);
        played = voice.played;
        return used;
    };
    std::vector<std::string> whole, cut;
    const std::string used = speak(0, whole);
    if (whole.size() > kMostWords)
        return std::to_string(whole.size()) + " words in the phrase:" + Said(whole);
    std::string listed;
    for (const std::string& n : whole)
        listed += " " + n + " ";
    if (used != listed)
        return "the list of used phrases \"" + used + "\" is not what was played";
    const std::size_t stopAfter = std::size_t(in.Between(1, int(kMostWords)));
    speak(stopAfter, cut);
    const std::size_t expected = whole.size() < stopAfter ? whole.size() : stopAfter;
    if (cut.size() != expected || !std::equal(cut.begin(), cut.end(), whole.begin()))
        return "an unload after word " + std::to_string(stopAfter) + " left" + Said(cut) + " of" +
               Said(whole);
    return {};
}

} // namespace fuzzcheck
