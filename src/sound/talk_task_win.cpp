#include "sound/talk_task_win.h"

#include "frame/worker_threads_win.h"

namespace tw {

void StartTalkTask(TalkFlags&, bool, bool) {}

void StopTalking(TalkFlags& talk) {
    WaitUntilClear(talk.talkBusy);
}

} // namespace tw
