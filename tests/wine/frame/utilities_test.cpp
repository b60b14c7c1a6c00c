// The frame utilities on the real system: the program's own version, paths
// beside a real module, the fault guard, pictures, timers and the waits for
// worker threads.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>

#include "base/fault_guard_win.h"
#include "base/host_picture_win.h"
#include "base/host_version_win.h"
#include "base/plugin_path_win.h"
#include "base/screen_saver_win.h"
#include "base/window_timer_win.h"
#include "base/worker_threads_win.h"
#include "harness.h"

namespace tw {
namespace {

TEST(HostVersionNumber, ReadsTheProgramsFileVersion) {
    // This program carries the version 1.9.2.0.
    EXPECT_EQ(HostVersionNumber(), 1920);
}

TEST(PluginFilePath, PutsTheNameIntoPluginsBesideTheHostModule) {
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string folder(program);
    folder.erase(folder.rfind('\\') + 1);
    HostInfo host{};
    host.hostModule = GetModuleHandleA(nullptr);
    EXPECT_EQ(PluginFilePath(host, "Alarms.plc"), folder + "Plugins\\Alarms.plc");
    EXPECT_EQ(PluginFilePath(host, std::string(300, 'x')), "");
}

void Raise(void*) {
    RaiseException(0xE0000001, 0, 0, nullptr);
}

void Fault(void* p) {
    *static_cast<volatile int*>(p) = 1;
}

void Count(void* p) {
    ++*static_cast<int*>(p);
}

TEST(CallSwallowingFaults, ReturnsNormallyOrAfterAFailure) {
    int calls = 0;
    EXPECT_TRUE(CallSwallowingFaults(Count, &calls));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(CallSwallowingFaults(Raise, nullptr));
    EXPECT_FALSE(CallSwallowingFaults(Fault, nullptr));
    // The thread goes on as before, and a later guard still works.
    EXPECT_FALSE(CallSwallowingFaults(Fault, nullptr));
    EXPECT_TRUE(CallSwallowingFaults(Count, &calls));
    EXPECT_EQ(calls, 2);
}

TEST(ReleasePicture, DeletesTheBitmapUnlessTheHandlesAreBorrowed) {
    HDC screen = GetDC(nullptr);
    for (bool stretchCopy : {false, true}) {
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
        HostPicture picture{};
        picture.kind = kPictureAlpha;
        picture.bitmap = bitmap;
        picture.stretchCopy = stretchCopy ? -1 : 0;
        ReleasePicture(picture); // the host's FreePicture knows nothing of this one
        EXPECT_EQ(picture.kind, 0);
        EXPECT_EQ(GetObjectType(bitmap) == 0, !stretchCopy) << stretchCopy;
        if (stretchCopy)
            DeleteObject(bitmap);
    }
    ReleaseDC(nullptr, screen);
}

TEST(StopTimer, KillsOnlyARunningTimerAndZeroesItsVariable) {
    HWND window =
        CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    std::atomic<std::uintptr_t> timer{SetTimer(window, 5, 10, nullptr)};
    std::atomic<std::uintptr_t> shared{SetTimer(window, 6, 10, nullptr)};
    ASSERT_EQ(timer.load(), 5u);
    StopTimer(window, timer);
    StopTimer(window, shared);
    EXPECT_EQ(timer.load(), 0u);
    EXPECT_EQ(shared.load(), 0u);
    EXPECT_FALSE(KillTimer(window, 5)); // already gone
    EXPECT_FALSE(KillTimer(window, 6));
    StopTimer(window, timer); // nothing to do
    MSG message;
    while (PeekMessageA(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE)) {
    }
    harness::PumpFor(50);
    EXPECT_FALSE(PeekMessageA(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE));
    DestroyWindow(window);
}

TEST(ScreenSaverInFront, NotForAnOrdinaryWindow) {
    EXPECT_FALSE(ScreenSaverInFront());
}

// A worker that sends to a window of the thread waiting for it, as one that
// shows a message box tells the host window: the wait must answer it.
constexpr UINT kAsk = WM_APP + 7;

LRESULT CALLBACK AnsweringProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return message == kAsk ? 42 : DefWindowProcA(window, message, wParam, lParam);
}

struct SendingJob {
    HWND window = nullptr;
    DWORD_PTR answer = 0;
    std::atomic<bool> busy{true};
};

DWORD WINAPI SendThenEnd(void* param) {
    auto& job = *static_cast<SendingJob*>(param);
    Sleep(50); // the waiting thread is inside its wait by now
    // With a bound, so a wait that answers nothing fails the test instead of hanging it.
    SendMessageTimeoutA(job.window, kAsk, 0, 0, SMTO_NORMAL, 5000, &job.answer);
    job.busy = false;
    return 0;
}

TEST(WorkerWaits, AnswerWhatTheWorkerSendsToTheWaitingThread) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = AnsweringProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "TwAnswering";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    HWND window = CreateWindowExA(0, "TwAnswering", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    for (bool byFlag : {false, true}) {
        SendingJob job;
        job.window = window;
        HANDLE thread = nullptr;
        ASSERT_TRUE(StartWorkerThread(thread, SendThenEnd, &job));
        if (byFlag)
            WaitUntilClear(job.busy);
        FinishWorkerThread(thread);
        EXPECT_EQ(thread, nullptr);
        EXPECT_EQ(job.answer, 42u) << (byFlag ? "waiting on a flag" : "waiting on the thread");
    }
    DestroyWindow(window);
    UnregisterClassA("TwAnswering", windowClass.hInstance);
}

} // namespace
} // namespace tw
