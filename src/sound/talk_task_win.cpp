#include "sound/talk_task_win.h"

#include <mmsystem.h>

#include "base/worker_threads_win.h"
#include "sound/resource_cache.h"
#include "sound/scheduler.h"
#include "sound/sound_playback_win.h"
#include "base/plugin_messages.h"

namespace tw {

namespace {

bool KeyDown(int key) {
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

class WinTalkPort final : public TalkPort {
public:
    explicit WinTalkPort(const std::string& chimeFile) : chimeFile_(chimeFile) {}
    void PlayChimeStrike() override {
        PlayWaveOrEmbedded(chimeFile_.c_str(), "CHIMES", false, false);
    }
    bool DebugKeysHeld() override { return KeyDown(VK_SHIFT) && KeyDown(VK_CONTROL); }
    void ShowTalkDebugger(const std::string& text) override {
        MessageBoxA(nullptr, text.c_str(), "Talking Debuger", MB_TOPMOST | MB_ICONINFORMATION);
    }

private:
    const std::string& chimeFile_;
};

// The words of the open pack, each played to its end.
class WinVoice final : public VoicePort {
public:
    WinVoice(HMODULE module, const std::string& cache) : module_(module), cache_(cache) {}
    bool HasModule() const override { return module_ != nullptr; }
    bool HasPhrase(std::string_view name) const override { return tw::HasPhrase(cache_, name); }
    void PlayPhrase(std::string_view name) override {
        const std::string text(name);
        PlaySoundA(text.c_str(), module_, SND_RESOURCE | SND_SYNC | SND_NODEFAULT);
    }

private:
    HMODULE module_;
    const std::string& cache_;
};

DWORD WINAPI TalkThread(void* param) {
    const TalkJobWin& r = *static_cast<const TalkJobWin*>(param);
    WinTalkPort port(r.chimeFile);
    WinVoice voice(r.module, r.pack->resourceCache);
    RunTalkThread(*r.flags, r.job, port, voice, r.pack->resourceCache);
    PostMessageA(r.clock, MSG_SPEAK_DONE, 0, 0);
    return 0;
}

void WaitForFlag(const std::atomic<bool>& flag) {
    WaitUntilClear(flag);
}

// The message box among the thread's windows (the system may give a thread
// windows of its own, an input method's).
BOOL CALLBACK CloseBox(HWND window, LPARAM) {
    char name[16] = {};
    if (GetClassNameA(window, name, sizeof name) > 0 && lstrcmpA(name, "#32770") == 0)
        PostMessageA(window, WM_CLOSE, 0, 0);
    return TRUE;
}

} // namespace

TalkJob MakeTalkJobNow(bool chime, bool speak, const SchedulerState& scheduler) {
    return MakeTalkJob(chime, speak, scheduler, KeyDown(VK_CONTROL), KeyDown(VK_SHIFT));
}

void StartTalkTask(HANDLE& talkThread, TalkJobWin& slot, const TalkJobWin& job,
                   bool voiceLoadRunning) {
    if (!TalkTaskMayStart(talkThread != nullptr, voiceLoadRunning, *job.flags))
        return;
    slot = job;
    // Busy before the thread exists: a pack load that looks before the
    // thread's first step waits for the task instead of freeing its pack.
    job.flags->talkBusy = true;
    if (!StartWorkerThread(talkThread, TalkThread, &slot))
        job.flags->talkBusy = false;
}

void StopTalking(TalkFlags& talk) {
    StopTalking(talk, WaitForFlag);
}

void CloseTalkDebugger(TalkFlags& talk, HANDLE talkThread) {
    talk.stopping = true;
    if (talkThread == nullptr)
        return;
    // A box that opens between two looks is found by the next.
    const DWORD thread = GetThreadId(talkThread);
    for (;;) {
        EnumThreadWindows(thread, CloseBox, 0);
        const DWORD woke = MsgWaitForMultipleObjects(1, &talkThread, FALSE, 20, QS_SENDMESSAGE);
        if (woke == WAIT_OBJECT_0 || woke == WAIT_FAILED)
            return;
        if (woke == WAIT_OBJECT_0 + 1) {
            MSG sent; // the handlers of messages other threads sent meanwhile
            PeekMessageA(&sent, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
    }
}

} // namespace tw
