/*
 * Carries out the loader's module port with Win32 calls on a VoicePackWin that the caller owns.
 * Open stores the handle there, HoldsWave searches it and Free releases it. A WinVoiceModule keeps
 * just a reference and closes nothing when it goes away, so the last two functions can build one
 * for a single call while the pack stays open in the record.
 */
#include "sound/voice_pack_win.h"

#include <mmsystem.h>

#include "config/plugin_info_win.h"

namespace tw {

namespace {

// Mapped for its resources only: no entry point is called, no import
// resolved, no relocation applied.
constexpr DWORD kPackOpenFlags = LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;

} // namespace

HMODULE OpenPackForResources(const std::string& path) {
    return path.empty() ? nullptr : LoadLibraryExA(path.c_str(), nullptr, kPackOpenFlags);
}

bool WinVoiceModule::SoundOutputExists() {
    return waveOutGetNumDevs() != 0;
}

PackOpening WinVoiceModule::Open(const std::string& path) {
    if (path.empty())
        return PackOpening::Failed;
    // Overwrites the handle without releasing it, so an open pack has to go through Free first.
    pack_.module = OpenPackForResources(path);
    if (pack_.module != nullptr)
        return PackOpening::Opened;
    // A file that is there but is no module is told; a missing one is not.
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? PackOpening::Failed
                                                                          : PackOpening::Refused;
}

void WinVoiceModule::Free() {
    if (pack_.module != nullptr)
        FreeLibrary(pack_.module);
    // Null afterwards, so a second Free does nothing and HoldsWave answers false.
    pack_.module = nullptr;
}

bool WinVoiceModule::HoldsWave(std::string_view name) {
    if (pack_.module == nullptr)
        return false;
    // FindResourceA needs a terminated string, which a string_view does not promise.
    const std::string text(name);
    HRSRC found = FindResourceA(pack_.module, text.c_str(), "WAVE");
    return found != nullptr && LoadResource(pack_.module, found) != nullptr;
}

void LoadVoicePack(VoicePack& pack, VoicePackWin& packWin, TalkFlags& talk, ClockConfig& config,
                   FilePort& files, MessagePort& messages) {
    WinVoiceModule module(packWin);
    LoadVoicePack(pack, talk, config, module, files, messages,
                  [](int index) { return VoiceLanguageEntryForHost(index); });
}

void FreeVoicePack(VoicePackWin& packWin, TalkFlags& talk) {
    WinVoiceModule module(packWin);
    FreeVoicePack(module, talk);
}

} // namespace tw
