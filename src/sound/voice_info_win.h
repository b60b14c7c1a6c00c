// The voice pack information dialog: "ADIALOG" on a thread of its own, with
// the pack's texts and icon, and kKeyLangCache written when it is closed.
#pragma once

#include <windows.h>

#include <atomic>
#include <optional>
#include <string>

#include "TorvaneSDK.h"

namespace tw {

// The dialog thread's whole world. Filled on the window thread before the
// thread starts; while it runs, the window thread only asks it to close.
struct VoiceInfoJobWin {
    std::string packPath;  // opened again by the dialog: a load may release the pack in use
    int voiceLanguage = 0; // the language shown
    int langCache = 0;     // kKeyLangCache as the dialog opened
    std::string entry;     // the language list's entry, for the caption
    HostValue configSource = 0;
    HINSTANCE instance = nullptr; // holds "ADIALOG"
    HWND clock = nullptr;         // the owner, told MSG_VOICE_DIALOG_DONE

    std::atomic<HWND> window{nullptr}; // the dialog while it is open
    WPARAM word = 0;                   // its WM_INITDIALOG's wParam
    std::atomic<bool> closing{false};  // the stop wants it gone, open or about to open

    HMODULE module = nullptr;            // the dialog's own reference to the pack
    HICON flag = nullptr;                // the pack's "FLAG", destroyed with the dialog
    std::optional<int> langCacheWritten; // read once the thread has ended
};

// Starts the dialog's thread over `job` unless one runs.
void StartVoiceInfoThread(HANDLE& thread, VoiceInfoJobWin& job);

// The stop: the dialog is closed as WM_CLOSE closes it, also one whose
// thread is only about to show it.
void CloseVoiceInfo(VoiceInfoJobWin& job);

} // namespace tw
