// The voice pack load thread: after a language was chosen it waits for the
// talk task under way, then opens the new pack beside the one in use. The
// window thread puts the result in place once the thread has ended.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "TorvaneSDK.h"
#include "sound/voice_pack.h"
#include "sound/voice_pack_win.h"

namespace tw {

// The load thread's whole world. Filled on the window thread before the
// thread starts; while it runs, the window thread only moves `language`
// (a later choice) and the thread only writes the result.
struct VoiceLoadJobWin {
    std::atomic<int> language{0}; // kKeyVoiceLanguage as chosen last; read once the talk is over
    std::vector<std::string> entries; // the language list's entries as they read at the start
    HostInfo host{};                  // the plugins folder, the file check, the message's host
    const std::atomic<bool>* talkBusy =
        nullptr;          // waited for: no word may play from a pack replaced
    HWND clock = nullptr; // told MSG_VOICE_LOAD_DONE

    PackLoad result;      // read once the thread has ended
    VoicePackWin opened;  // the new pack's module
    bool pending = false; // a result waits to be put in place
};

// Starts the load thread over `job` unless one runs.
void StartVoiceLoadThread(HANDLE& thread, VoiceLoadJobWin& job);

} // namespace tw
