// The talk task's start through the plugin's own adapter: the task counts as busy from the
// moment it is asked for, before its thread exists, so a voice pack load that looks in between
// waits for it; a thread that cannot be made leaves nothing busy.
#include <windows.h>

#include <gtest/gtest.h>

#include "import_patch.h"
#include "sound/talk_task_win.h"
#include "sound/voice_pack.h"

namespace soundtest {
namespace {

// What the talk task's start looks like to the system when it asks for the thread.
struct Creation {
    int calls = 0;
    bool busyAtCall = false;
    bool fail = false;
};
Creation creation;
const std::atomic<bool>* watchedBusy = nullptr;
decltype(&CreateThread) realCreateThread = nullptr;

HANDLE WINAPI RecordedCreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stack,
                                   LPTHREAD_START_ROUTINE start, LPVOID param, DWORD flags,
                                   LPDWORD id) {
    ++creation.calls;
    creation.busyAtCall = watchedBusy->load();
    if (creation.fail) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return realCreateThread(security, stack, start, param, flags, id);
}

TEST(TalkStart, ARequestIsBusyBeforeItsThreadExistsAndNotWhenNoneCouldBeMade) {
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "no thread" : "a thread");
        tw::TalkFlags flags;
        flags.resourceCacheReady = true; // a pack was listed once; none is loaded now
        tw::VoicePack pack;
        tw::TalkJobWin job;
        job.job.speak = true;
        job.flags = &flags;
        job.pack = &pack;
        tw::TalkJobWin slot;
        HANDLE thread = nullptr;
        creation = Creation{};
        creation.fail = fail;
        watchedBusy = &flags.talkBusy;
        {
            harness::ImportPatch patch(GetModuleHandleA(nullptr));
            ASSERT_GT(
                patch.Hook("kernel32.dll", "CreateThread", &RecordedCreateThread, realCreateThread),
                0);
            tw::StartTalkTask(thread, slot, job, false);
        }
        EXPECT_EQ(creation.calls, 1);
        EXPECT_TRUE(creation.busyAtCall) << "a load could free the pack before the task runs";
        if (fail) {
            EXPECT_EQ(thread, nullptr);
            EXPECT_FALSE(flags.talkBusy) << "nothing runs, yet the task would count as busy";
        } else {
            ASSERT_NE(thread, nullptr);
            EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
            CloseHandle(thread);
            // Without a loaded pack the task ends at once, its slot marked.
            EXPECT_FALSE(flags.talkBusy);
            EXPECT_TRUE(flags.talkedThisSlot);
        }
    }
}

} // namespace
} // namespace soundtest
