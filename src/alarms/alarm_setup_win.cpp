/*
 * Runs the modal dialog that edits the time and message of one alarm. RunAlarmSetup passes the job
 * as the init parameter; OnInitDialog stores it in the dialog, where AlarmSetupProc finds it for
 * later messages. The texts are taken from the alarm book at the start, and only the OK button
 * sends the typed ones back through ApplyAlarmSetup. The caller's window variable holds the
 * dialog's handle from initialisation until Forget clears it.
 */
#include "alarms/alarm_setup_win.h"

#include "alarms/alarm_dialog_texts.h"
#include "config/config_port_win.h"
#include "base/plugin_message_win.h"
#include "resources/dialog_ids.h"

namespace tw {

namespace {

constexpr UINT kCentreFlags = SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
// What is read of each edit control.
constexpr int kTypedLength = 260;

// Null until OnInitDialog has stored the job: Windows sends some messages, such as WM_SETFONT,
// before WM_INITDIALOG. The dialog procedure leaves those to the default handling.
AlarmSetupJob* JobOf(HWND dialog) {
    return reinterpret_cast<AlarmSetupJob*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// May run twice for one dialog, since RunAlarmSetup repeats it after the button handlers.
void Forget(AlarmSetupJob& job) {
    if (job.window != nullptr)
        *job.window = nullptr;
}

INT_PTR OnInitDialog(HWND dialog, LPARAM lParam) {
    auto& job = *reinterpret_cast<AlarmSetupJob*>(lParam);
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    if (job.window != nullptr)
        *job.window = dialog;
    AlarmSetupTexts t;
    bool enabled = false;
    {
        // The braces end the lock before the control calls below, which then work on copies of the
        // texts and the switch.
        AlarmBookLock board(*job.book);
        const Alarm& alarm = board.Entries()[job.alarm];
        t = SetupTextsFor(job.alarm, alarm);
        enabled = alarm.enabled;
    }
    SetWindowTextA(dialog, t.caption.c_str());
    SetDlgItemTextA(dialog, IDC_SETUP_ENABLED, t.enabledText.c_str());
    CheckDlgButton(dialog, IDC_SETUP_ENABLED, enabled ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemTextA(dialog, IDC_SETUP_TIME_LABEL, t.timeLabel.c_str());
    SetDlgItemTextA(dialog, IDC_SETUP_TIME, t.time.c_str());
    SetDlgItemTextA(dialog, IDC_SETUP_TIME_HINT, t.timeHint.c_str());
    SetDlgItemTextA(dialog, IDC_SETUP_MESSAGE_LABEL, t.messageLabel.c_str());
    SetDlgItemTextA(dialog, IDC_SETUP_MESSAGE, t.message.c_str());
    SetDlgItemTextA(dialog, IDC_SETUP_OK, t.ok.c_str());
    SetDlgItemTextA(dialog, IDC_SETUP_CLOSE, t.close.c_str());
    // The switch is shown, not changed here: the menu switches alarms.
    EnableWindow(GetDlgItem(dialog, IDC_SETUP_ENABLED), FALSE);
    SetFocus(GetDlgItem(dialog, IDC_SETUP_ENABLED));
    RECT r = {};
    GetWindowRect(dialog, &r);
    const DialogCorner at =
        CentredCorner(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                      r.right - r.left, r.bottom - r.top);
    // SWP_NOSIZE makes the two zeros for the size meaningless; only position and topmost order
    // change.
    SetWindowPos(dialog, HWND_TOPMOST, at.x, at.y, 0, 0, kCentreFlags);
    // FALSE keeps the dialog manager from setting the focus itself.
    return FALSE;
}

std::string TypedText(HWND dialog, int id) {
    // One byte more than kTypedLength for the closing zero. Longer input is cut to 260 characters,
    // and a failed read leaves an empty string.
    char text[kTypedLength + 1] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// The switch and both texts as they stand, then the save: a malformed time
// of an enabled alarm is told and erased.
INT_PTR OnOk(HWND dialog, AlarmSetupJob& job) {
    const bool enabled = IsDlgButtonChecked(dialog, IDC_SETUP_ENABLED) == BST_CHECKED;
    const std::string time = TypedText(dialog, IDC_SETUP_TIME);
    const std::string message = TypedText(dialog, IDC_SETUP_MESSAGE);
    // The controls are read before this. EndDialog only marks the dialog to close, and the job
    // stays valid because RunAlarmSetup's caller owns it. The handle is forgotten before the save,
    // which may show a message box.
    EndDialog(dialog, IDC_SETUP_OK);
    Forget(job);
    HostConfigPort config(job.host->configSource);
    HostMessagePort messages(*job.host);
    ApplyAlarmSetup(*job.book, job.alarm, enabled, time, message, config, messages);
    return TRUE;
}

// Closes without reading the controls, so typed changes are dropped.
INT_PTR OnEnd(HWND dialog, AlarmSetupJob& job, INT_PTR result) {
    EndDialog(dialog, result);
    Forget(job);
    return TRUE;
}

INT_PTR OnCommand(HWND dialog, AlarmSetupJob& job, WPARAM wParam) {
    switch (LOWORD(wParam)) {
        case IDC_SETUP_OK: return OnOk(dialog, job);
        case IDC_SETUP_CLOSE: return OnEnd(dialog, job, IDC_SETUP_CLOSE);
        default: return FALSE;
    }
}

INT_PTR CALLBACK AlarmSetupProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        return OnInitDialog(dialog, lParam);
    AlarmSetupJob* job = JobOf(dialog);
    if (job == nullptr)
        return FALSE;
    switch (message) {
        case WM_COMMAND: return OnCommand(dialog, *job, wParam);
        case WM_CLOSE: return OnEnd(dialog, *job, LOWORD(wParam));
        default: return FALSE;
    }
}

} // namespace

void RunAlarmSetup(HINSTANCE instance, HWND clock, AlarmSetupJob& job) {
    DialogBoxParamA(instance, "ASETUP", clock, AlarmSetupProc, reinterpret_cast<LPARAM>(&job));
    // Also covers a dialog that could not be created, when no handler ran.
    Forget(job);
}

} // namespace tw
