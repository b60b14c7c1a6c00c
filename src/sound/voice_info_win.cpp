/*
 * Shows the voice pack dialog on a worker thread, with one VoiceInfoJobWin shared between it and
 * the window thread. StartVoiceInfoThread resets the job and starts VoiceInfoThread, which opens
 * the pack, runs the modal dialog, then frees icon and module before it posts
 * MSG_VOICE_DIALOG_DONE. OnInitDialog publishes the dialog's handle in `window`, through which
 * CloseVoiceInfo reaches it. The OK button and WM_CLOSE both end in EndVoiceInfo, which saves the
 * language.
 */
#include "sound/voice_info_win.h"

#include "config/clock_config.h"
#include "config/config_port_win.h"
#include "config/key_names.h"
#include "config/setting_writers.h"
#include "base/worker_threads_win.h"
#include "resources/dialog_ids.h"
#include "sound/voice_info.h"
#include "sound/voice_pack_win.h"
#include "base/plugin_messages.h"

namespace tw {

namespace {

constexpr UINT kTopmostFlags = SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

// Usable only after OnInitDialog has stored the job's address in DWLP_USER.
VoiceInfoJobWin& JobOf(HWND dialog) {
    return *reinterpret_cast<VoiceInfoJobWin*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// String `id` of the pack; empty when it has none.
std::string PackText(HMODULE module, UINT id) {
    FixedText text = {};
    if (module == nullptr || LoadStringA(module, id, text, kFixedTextSize) <= 0)
        return {};
    return text;
}

void CentreTopmost(HWND dialog) {
    RECT r{};
    GetWindowRect(dialog, &r);
    const DialogOrigin at =
        CentreOnScreen(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                       r.right - r.left, r.bottom - r.top);
    SetWindowPos(dialog, HWND_TOPMOST, at.x, at.y, 0, 0, kTopmostFlags);
}

INT_PTR OnInitDialog(HWND dialog, WPARAM focus, LPARAM param) {
    SetWindowLongPtrA(dialog, DWLP_USER, param);
    VoiceInfoJobWin& job = JobOf(dialog);
    job.word = focus;
    job.window.store(dialog);

    const VoicePackStrings strings{PackText(job.module, 1), PackText(job.module, 2),
                                   PackText(job.module, 3)};
    const VoiceInfoTexts texts = ComposeVoiceInfo(strings, job.voiceLanguage, job.entry);
    SetWindowTextA(dialog, texts.caption.c_str());
    if (job.module != nullptr)
        job.flag =
            static_cast<HICON>(LoadImageA(job.module, "FLAG", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    // The fallback is a shared system icon, which must not be destroyed, so it is kept out of
    // `job.flag`; the thread destroys only what that field holds.
    HICON icon = job.flag != nullptr ? job.flag : LoadIconA(nullptr, IDI_QUESTION);
    SendDlgItemMessageA(dialog, IDC_DIALOG_ICON, STM_SETIMAGE, IMAGE_ICON,
                        reinterpret_cast<LPARAM>(icon));
    SetDlgItemTextA(dialog, IDC_DIALOG_TEXT, texts.body.c_str());
    SetDlgItemTextA(dialog, IDC_DIALOG_OK, "&OK");
    SetFocus(GetDlgItem(dialog, IDC_DIALOG_OK));
    CentreTopmost(dialog);

    // The stop may have looked for the dialog before it was there.
    if (job.closing.load())
        PostMessageA(dialog, WM_CLOSE, 0, 0);
    // FALSE keeps the focus set on the button above; TRUE would let the system choose the control.
    return FALSE;
}

// Closing remembers the language, so the menu stops offering its dialog.
void EndVoiceInfo(HWND dialog, INT_PTR result) {
    VoiceInfoJobWin& job = JobOf(dialog);
    // With voiceLanguage 2 and langCache 0, the value 2 is written and reported in
    // `langCacheWritten`; with both at 2 nothing is written and that field stays empty.
    if (const std::optional<int> langCache = LangCacheOnClose(job.voiceLanguage, job.langCache)) {
        job.langCache = *langCache;
        HostConfigPort config(job.configSource);
        WriteIntSetting(config, kPluginName, kKeyLangCache, *langCache);
        job.langCacheWritten = *langCache;
    }
    EndDialog(dialog, result);
    job.window.store(nullptr);
}

INT_PTR OnCommand(HWND dialog, WPARAM wParam) {
    if (LOWORD(wParam) != IDC_DIALOG_OK)
        return FALSE;
    EndVoiceInfo(dialog, IDC_DIALOG_OK);
    return TRUE;
}

INT_PTR OnClose(HWND dialog, WPARAM wParam) {
    EndVoiceInfo(dialog, LOWORD(wParam));
    return TRUE;
}

INT_PTR CALLBACK VoiceInfoProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog, wParam, lParam);
        case WM_COMMAND: return OnCommand(dialog, wParam);
        case WM_CLOSE: return OnClose(dialog, wParam);
        default: return FALSE;
    }
}

DWORD WINAPI VoiceInfoThread(void* param) {
    VoiceInfoJobWin& job = *static_cast<VoiceInfoJobWin*>(param);
    if (HWND stray = job.window.exchange(nullptr))
        EndDialog(stray, static_cast<INT_PTR>(job.word));
    job.module = OpenPackForResources(job.packPath);
    // The call returns only after the dialog has ended, so the icon and module can be released
    // below. A stop that came first skips the dialog, but the release and the final message still
    // happen.
    if (!job.closing.load())
        DialogBoxParamA(job.instance, "ADIALOG", job.clock, VoiceInfoProc,
                        reinterpret_cast<LPARAM>(&job));
    if (job.flag != nullptr)
        DestroyIcon(job.flag);
    job.flag = nullptr;
    if (job.module != nullptr)
        FreeLibrary(job.module);
    job.module = nullptr;
    PostMessageA(job.clock, MSG_VOICE_DIALOG_DONE, 0, 0);
    return 0;
}

} // namespace

// A thread handle that is still set drops the request. The resets come before the start because
// the new thread reads `closing` to decide whether to show the dialog.
void StartVoiceInfoThread(HANDLE& thread, VoiceInfoJobWin& job) {
    if (thread != nullptr)
        return;
    job.closing.store(false);
    job.langCacheWritten.reset();
    StartWorkerThread(thread, VoiceInfoThread, &job);
}

void CloseVoiceInfo(VoiceInfoJobWin& job) {
    // Set before the dialog is looked for: a dialog that appears after the
    // look sees it and closes itself.
    job.closing.store(true);
    // SendMessageA waits until the dialog's thread has handled WM_CLOSE, so EndVoiceInfo has run
    // by then; the thread itself may still be releasing the pack.
    if (HWND dialog = job.window.load())
        SendMessageA(dialog, WM_CLOSE, 0, 0);
}

} // namespace tw
