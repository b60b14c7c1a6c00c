// Choosing and loading the voice pack of kKeyVoiceLanguage, and the list of
// the phrase names it holds.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/clock_config.h"
#include "config/file_port.h"
#include "base/message_port.h"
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

// The pack of kKeyVoiceLanguage; without its file the Russian one, and
// kKeyVoiceLanguage reads 36 in memory. No sound output: nothing changes but
// `voiceLoaded`.
void LoadVoicePack(VoicePack& pack, TalkFlags& flags, ClockConfig& config, VoiceModulePort& module,
                   FilePort& files, MessagePort& messages, const LanguageEntry& entry);

// A load made apart from the pack in use, as the load thread makes it: the
// new pack is opened through a port of its own while the old one stays open,
// and the window thread puts the result in place once the thread has ended.
struct PackLoad {
    bool soundOutput = false; // false: nothing was opened, the pack in use stays
    bool fellBack = false;    // the chosen language had no file: the Russian pack was tried
    bool opened = false;
    VoicePack pack; // the file tried and, when opened, its list
};

// The loader's steps for `voiceLanguage` through `fresh`, which holds no
// pack yet; a file that is no module gives the message.
PackLoad RunPackLoad(int voiceLanguage, VoiceModulePort& fresh, FilePort& files,
                     MessagePort& messages, const LanguageEntry& entry);

// Puts a finished load in place. True when the pack in use is to be
// released for the one `fresh` holds; false (no sound output) when it stays
// and `fresh` holds nothing. kKeyVoiceLanguage becomes 36 after a fallback
// and keeps a choice made meanwhile otherwise.
bool ApplyPackLoad(PackLoad& load, VoicePack& pack, TalkFlags& flags, int& voiceLanguage);

// The index of a voice language by its name in the list, in any case
// ("english", "English", "ENGLISH"); nothing for a name not in the list.
std::optional<int> VoiceLanguageOfName(std::string_view name);

} // namespace tw
