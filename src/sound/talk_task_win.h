// The talk task's thread: strikes of the chime, then the spoken time, with
// the decisions of talk_task.h.
#pragma once

#include <windows.h>

#include <string>

#include "sound/talk_flags.h"
#include "sound/talk_task.h"
#include "sound/voice_pack.h"

namespace tw {

// The talk thread's whole world, filled on the window thread before the
// thread starts and left alone until its handle is closed.
struct TalkJobWin {
    TalkJob job;
    TalkFlags* flags = nullptr;
    const VoicePack* pack = nullptr; // its list; a load waits for the task
    HMODULE module = nullptr;        // the open pack
    HWND clock = nullptr;            // told MSG_SPEAK_DONE at the end
    std::string chimeFile;           // kKeyChimeWaveFile
};

// The keyboard's part of a request: Ctrl and Shift as they are now.
TalkJob MakeTalkJobNow(bool chime, bool speak, const SchedulerState& scheduler);

// Starts the talk thread with `job` unless TalkTaskMayStart refuses; the job
// is copied into `slot`, which the thread reads. `talkBusy` is set before the
// thread is created, and cleared again when it cannot be.
void StartTalkTask(HANDLE& talkThread, TalkJobWin& slot, const TalkJobWin& job,
                   bool voiceLoadRunning);

// Cuts the task under way short and waits until it has stopped.
void StopTalking(TalkFlags& talk);

// The stop's part: no debugger box opens from now on, and one that is open,
// or about to open, is closed; returns once the talk thread, if any, has
// ended. Its handle stays for the stop to close.
void CloseTalkDebugger(TalkFlags& talk, HANDLE talkThread);

} // namespace tw
