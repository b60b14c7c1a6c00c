// What the phrase builder needs of a voice: which names it holds, and
// playing one of them to the end.
#pragma once

#include <string_view>

namespace tw {

class VoicePort {
public:
    virtual ~VoicePort() = default;
    // A pack is open; without one nothing is said.
    virtual bool HasModule() const = 0;
    virtual bool HasPhrase(std::string_view name) const = 0;
    // Plays the recording `name` synchronously.
    virtual void PlayPhrase(std::string_view name) = 0;
};

} // namespace tw
