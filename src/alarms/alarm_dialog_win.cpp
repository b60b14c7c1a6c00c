#include "alarms/alarm_dialog_win.h"

#include "alarms/alarm_dialog_texts.h"
#include "alarms/alarm_ringing_win.h"
#include "config/config_names.h"
#include "base/screen_saver_win.h"
#include "base/worker_threads_win.h"
#include "resources/dialog_ids.h"
#include "base/plugin_messages.h"

namespace tw {

namespace {

// Topmost, without activation; the owner's place in the order stays.
constexpr UINT kCentreFlags = SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

// The moves end the screen saver; the cursor is put back even if one failed.
void WakeFromScreenSaver() {
    if (!ScreenSaverInFront())
        return;
    POINT p = {};
    GetCursorPos(&p);
    SetCursorPos(p.x + 1, p.y + 1);
    SetCursorPos(p.x - 1, p.y - 1);
    SetCursorPos(p.x, p.y);
}

AlarmDialogJob* JobOf(HWND dialog) {
    return reinterpret_cast<AlarmDialogJob*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// Ends the dialog and forgets it, once; false when it was ended already.
bool EndOnce(AlarmDialogJob& job, HWND dialog, INT_PTR result) {
    HWND expected = dialog;
    if (!job.window.compare_exchange_strong(expected, nullptr))
        return false;
    EndDialog(dialog, result);
    return true;
}

INT_PTR OnInitDialog(HWND dialog, WPARAM wParam, LPARAM lParam) {
    auto& job = *reinterpret_cast<AlarmDialogJob*>(lParam);
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    job.word = wParam;
    job.window = dialog;
    SetWindowTextA(dialog, kPluginName);
    job.bell = static_cast<HICON>(
        LoadImageA(job.instance, "BELL", IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR | LR_DEFAULTSIZE));
    SendDlgItemMessageA(dialog, IDC_DIALOG_ICON, STM_SETIMAGE, IMAGE_ICON,
                        reinterpret_cast<LPARAM>(job.bell));
    // The message as typed: an "&" in it is no mnemonic.
    HWND text = GetDlgItem(dialog, IDC_DIALOG_TEXT);
    SetWindowLongA(text, GWL_STYLE, GetWindowLongA(text, GWL_STYLE) | SS_NOPREFIX);
    SetWindowTextA(text, job.text.c_str());
    SetDlgItemTextA(dialog, IDC_DIALOG_OK, "&OK");
    SetFocus(GetDlgItem(dialog, IDC_DIALOG_OK));
    RECT r = {};
    GetWindowRect(dialog, &r);
    const DialogCorner at =
        CentredCorner(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                      r.right - r.left, r.bottom - r.top);
    SetWindowPos(dialog, HWND_TOPMOST, at.x, at.y, 0, 0, kCentreFlags);
    // A stop that came while the dialog was being made found no window.
    if (job.closing)
        EndOnce(job, dialog, 0);
    return FALSE;
}

// Every ring stops on this thread, under the book's lock; the bell and the
// speech are the window thread's, so it is told.
INT_PTR OnOk(HWND dialog, AlarmDialogJob& job) {
    EndOnce(job, dialog, IDC_DIALOG_OK);
    WinAlarmSound sound(job.alarmWaveFile);
    const RingActions actions = StopAlarmsAndSpeak(*job.book, sound);
    PostMessageA(job.clock, MSG_ALARM_STOPPED, actions.speak ? 1 : 0, 0);
    return TRUE;
}

INT_PTR OnClose(HWND dialog, AlarmDialogJob& job, WPARAM wParam) {
    EndOnce(job, dialog, LOWORD(wParam));
    return TRUE;
}

INT_PTR OnDestroy(AlarmDialogJob& job) {
    if (job.bell != nullptr) {
        DestroyIcon(job.bell);
        job.bell = nullptr;
    }
    return FALSE;
}

INT_PTR CALLBACK AlarmDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        return OnInitDialog(dialog, wParam, lParam);
    AlarmDialogJob* job = JobOf(dialog);
    if (job == nullptr)
        return FALSE;
    switch (message) {
        case WM_COMMAND: return LOWORD(wParam) == IDC_DIALOG_OK ? OnOk(dialog, *job) : FALSE;
        case WM_CLOSE: return OnClose(dialog, *job, wParam);
        case WM_DESTROY: return OnDestroy(*job);
        default: return FALSE; // Escape too: the dialog stays
    }
}

DWORD WINAPI AlarmDialogThread(void* param) {
    auto& job = *static_cast<AlarmDialogJob*>(param);
    // A dialog still recorded is ended with its own word first.
    if (HWND old = job.window.exchange(nullptr))
        EndDialog(old, static_cast<INT_PTR>(job.word.load()));
    DialogBoxParamA(job.instance, "ADIALOG", job.clock, AlarmDialogProc,
                    reinterpret_cast<LPARAM>(&job));
    PostMessageA(job.clock, MSG_ALARM_DIALOG_DONE, 0, 0);
    return 0;
}

} // namespace

void ShowAlarmDialog(HANDLE& dialogThread, AlarmDialogJob& job, const std::string& text) {
    WakeFromScreenSaver();
    if (dialogThread != nullptr)
        return;
    job.text = text;
    job.closing = false;
    StartWorkerThread(dialogThread, AlarmDialogThread, &job);
}

void CloseAlarmDialog(AlarmDialogJob& job) {
    job.closing = true;
    if (HWND dialog = job.window.load())
        SendMessageA(dialog, WM_CLOSE, 0, 0);
}

} // namespace tw
