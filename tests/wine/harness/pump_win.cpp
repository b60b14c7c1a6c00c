// Waiting with this thread's messages pumped.
#include "harness.h"

#include <algorithm>

namespace harness {

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    bool quit = false;
    WPARAM quitCode = 0;
    bool met = false;
    for (;;) {
        if (done()) {
            met = true;
            break;
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= end)
            break;
        MSG msg;
        bool any = false;
        // Once WM_QUIT is out of the queue the caller's loop must still see it, so pumping
        // stops there and the message goes back at the end.
        while (!quit && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = true;
                quitCode = msg.wParam;
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            any = true;
        }
        if (any)
            continue;
        const DWORD wait = DWORD(std::min<ULONGLONG>(10, end - now));
        if (quit)
            Sleep(wait);
        else
            MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    if (quit)
        PostQuitMessage(int(quitCode));
    return met;
}

void PumpFor(DWORD ms) {
    PumpUntil([] { return false; }, ms);
}

} // namespace harness
