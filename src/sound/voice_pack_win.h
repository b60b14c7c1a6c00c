// The voice pack's Win32 side: the module handle of the open pack and the
// loader's port over it.
#pragma once

#include <windows.h>

#include <string>

#include "config/clock_config.h"
#include "config/file_port.h"
#include "base/message_port.h"
#include "sound/talk_flags.h"
#include "sound/voice_pack.h"

namespace tw {

struct VoicePackWin {
    HMODULE module = nullptr; // opened as a data file and image resource: none of its code runs
};

// Opens a pack file for its resources only; null when it cannot be opened.
HMODULE OpenPackForResources(const std::string& path);

// The pack module as the portable loader sees it.
class WinVoiceModule final : public VoiceModulePort {
public:
    explicit WinVoiceModule(VoicePackWin& pack) : pack_(pack) {}
    bool SoundOutputExists() override;
    PackOpening Open(const std::string& path) override;
    void Free() override;
    bool HoldsWave(std::string_view name) override;

private:
    VoicePackWin& pack_;
};

// The pack of kKeyVoiceLanguage, with the fallback and the message of the
// portable loader; no talk task may run.
void LoadVoicePack(VoicePack& pack, VoicePackWin& packWin, TalkFlags& talk, ClockConfig& config,
                   FilePort& files, MessagePort& messages);

// Releases the loaded voice pack, if any; no voice is loaded afterwards.
void FreeVoicePack(VoicePackWin& packWin, TalkFlags& talk);

} // namespace tw
