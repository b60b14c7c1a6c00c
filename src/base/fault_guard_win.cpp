// A structured-exception frame around one call into the host, so a failure
// the host raises (FreePicture) is swallowed instead of ending the process.
// 32-bit Windows keeps these frames in a chain at fs:[0]; the handler unwinds
// the frames above ours and jumps back to the guard.
#include "base/fault_guard_win.h"

#include <windows.h>

namespace tw {

namespace {

struct GuardFrame {
    EXCEPTION_REGISTRATION_RECORD record; // first: the system hands us its address
    void* resume[5];                      // __builtin_setjmp's buffer
};

EXCEPTION_DISPOSITION NTAPI GuardHandler(EXCEPTION_RECORD* exception, void* establisher, CONTEXT*,
                                         void*) {
    if (exception->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND))
        return ExceptionContinueSearch;
    RtlUnwind(establisher, nullptr, exception, nullptr);
    __builtin_longjmp(static_cast<GuardFrame*>(establisher)->resume, 1);
}

// fs:[0] holds the head of the thread's chain.
EXCEPTION_REGISTRATION_RECORD* ChainHead() {
    EXCEPTION_REGISTRATION_RECORD* head;
    asm volatile("movl %%fs:0, %0" : "=r"(head));
    return head;
}

void SetChainHead(EXCEPTION_REGISTRATION_RECORD* head) {
    asm volatile("movl %0, %%fs:0" : : "r"(head) : "memory");
}

} // namespace

__attribute__((noinline)) bool CallSwallowingFaults(void (*fn)(void*), void* arg) {
    GuardFrame frame;
    frame.record.Next = ChainHead();
    frame.record.Handler = GuardHandler;
    volatile bool completed = false;
    if (__builtin_setjmp(frame.resume) == 0) {
        SetChainHead(&frame.record);
        fn(arg);
        completed = true;
    }
    SetChainHead(frame.record.Next);
    return completed;
}

} // namespace tw
