// Choosing and loading the voice pack of "Voice Language", and the list of
// the phrase names it holds.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "config/clock_config.h"
#include "config/file_port.h"
#include "config/message_port.h"
#include "sound/talk_flags.h"

namespace tw {

// What opening a pack gave.
enum class PackOpening {
    Opened,
    Failed,  // the loader declined it: silence, no message
    Refused, // the file is there but no module: the message, then silence
};

// The pack module as the loader sees it. A pack is opened for its resources
// only: none of its code ever runs.
class VoiceModulePort {
public:
    virtual ~VoiceModulePort() = default;
    // A wave output device exists.
    virtual bool SoundOutputExists() = 0;
    // Opens `path`, releasing nothing; at most one pack is open.
    virtual PackOpening Open(const std::string& path) = 0;
    // Releases the open pack, if any; failures are ignored.
    virtual void Free() = 0;
    // The open pack has a WAVE resource of that name that can be loaded.
    virtual bool HoldsWave(std::string_view name) = 0;
};

// The portable part of the loaded pack. The talk thread reads the list; the
// load thread replaces it only while no talk task runs.
struct VoicePack {
    std::string path;          // the pack file last chosen
    std::string resourceCache; // " NAME " for every name held
};

// The language list's entry as it reads now ("russian", or "RUSSIAN" once
// its pack was seen).
using LanguageEntry = std::function<const char*(int index)>;

// The message for a pack that is not a module, for the language `entry`.
std::string VoicePackErrorMessage(const std::string& entry);

void FreeVoicePack(VoiceModulePort& module, TalkFlags& flags);

// Tests every candidate name against the open pack, in order.
void BuildResourceCache(VoicePack& pack, TalkFlags& flags, VoiceModulePort& module);

// The pack of "Voice Language"; without its file the Russian one, and
// "Voice Language" reads 36 in memory. No sound output: nothing changes but
// `voiceLoaded`.
void LoadVoicePack(VoicePack& pack, TalkFlags& flags, ClockConfig& config, VoiceModulePort& module,
                   FilePort& files, MessagePort& messages, const LanguageEntry& entry);

} // namespace tw
