// Says the time by picking, at every step, the most specific recording the
// voice pack holds. The builder knows no language: a pack steers word order
// and word forms by which names it contains.
#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "sound/voice_port.h"

namespace tw {

// How the scheduler asked for the hour to be said.
struct PhraseSettings {
    char amPmMarker = 0; // 'a', 'p', or 0 in 24-hour speech
    bool say24H = false; // kKeySay24H
};

// What one phrase is said with: the voice, the abort switch, and the names
// played so far by this talk task (" NAME " each).
struct Speaker {
    VoicePort& voice;
    const std::atomic<bool>& voiceLoaded;
    std::string& usedPhrases;
    PhraseSettings settings;
};

// Plays `first` if the pack holds it, else `second` if it holds that; an
// empty name is never played. Nothing once `voiceLoaded` is clear.
void SayWord(Speaker& speaker, std::string_view first, std::string_view second);

// Says n as hours (letter 'H') or minutes ('M').
void SayNumber(Speaker& speaker, int n, char letter);

// The whole time. `hour` is 0..23 in 24-hour speech, else 1..12.
void SpeakTimePhrase(Speaker& speaker, bool speak, int hour, int minute);

// The talking debugger's text: what the pack offers and what was played.
std::string TalkDebugText(std::string_view resourceCache, std::string_view usedPhrases);

} // namespace tw
