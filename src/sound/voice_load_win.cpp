#include "sound/voice_load_win.h"

#include "config/file_port_win.h"
#include "base/plugin_message_win.h"
#include "base/worker_threads_win.h"
#include "base/plugin_messages.h"

namespace tw {

namespace {

constexpr DWORD kTalkPollMs = 150;

DWORD WINAPI VoiceLoadThread(void* param) {
    VoiceLoadJobWin& job = *static_cast<VoiceLoadJobWin*>(param);
    // A word may be sounding from the pack in use; the loop ends at once
    // when none is.
    while (job.talkBusy->load())
        Sleep(kTalkPollMs);
    HostFilePort files(job.host);
    HostMessagePort messages(job.host);
    WinVoiceModule fresh(job.opened);
    job.result = RunPackLoad(job.language.load(), fresh, files, messages, [&](int index) {
        return index >= 0 && index < int(job.entries.size()) ? job.entries[index].c_str() : "";
    });
    PostMessageA(job.clock, MSG_VOICE_LOAD_DONE, 0, 0);
    return 0;
}

} // namespace

void StartVoiceLoadThread(HANDLE& thread, VoiceLoadJobWin& job) {
    if (thread != nullptr)
        return;
    job.result = PackLoad{};
    job.opened = VoicePackWin{};
    job.pending = StartWorkerThread(thread, VoiceLoadThread, &job);
}

} // namespace tw
