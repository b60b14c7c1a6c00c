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

namespace {

// The newest counter of this thread (each links to the one before) and the thread's one hook.
thread_local TimerCount* t_counting = nullptr;
thread_local HHOOK t_hook = nullptr;

} // namespace

TimerCount::TimerCount(HWND window, UINT_PTR id) : window_(window), id_(id), outer_(t_counting) {
    t_counting = this;
    if (t_hook == nullptr)
        t_hook = SetWindowsHookExA(WH_GETMESSAGE, OnMessage, nullptr, GetCurrentThreadId());
}

TimerCount::~TimerCount() {
    t_counting = outer_;
    if (t_counting == nullptr && t_hook != nullptr) {
        UnhookWindowsHookEx(t_hook);
        t_hook = nullptr;
    }
}

LRESULT CALLBACK TimerCount::OnMessage(int code, WPARAM removed, LPARAM message) {
    const MSG* m = reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && removed == PM_REMOVE && m->message == WM_TIMER) {
        for (TimerCount* c = t_counting; c != nullptr; c = c->outer_)
            if (c->window_ == m->hwnd && c->id_ == m->wParam)
                ++c->count_;
    }
    return CallNextHookEx(nullptr, code, removed, message);
}

bool PumpTicks(HWND window, UINT_PTR id, int count, DWORD timeoutMs) {
    TimerCount ticks(window, id);
    return PumpUntil([&] { return ticks.Count() >= count; }, timeoutMs);
}

} // namespace harness
