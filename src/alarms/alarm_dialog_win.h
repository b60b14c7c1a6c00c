// The ringing dialog "ADIALOG" on a thread of its own: the alarm's text,
// the bell, and "&OK", which stops every ring and has the time spoken.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

#include "alarms/alarm_book.h"

namespace tw {

// The ringing dialog thread's job, kept by AlarmsWin so it outlives the
// thread. The text is written on the window thread only while no dialog
// thread exists; the window is the dialog's own thread's, read by the stop.
struct AlarmDialogJob {
    AlarmBook* book = nullptr;
    HWND clock = nullptr; // owner, and told MSG_ALARM_STOPPED and MSG_ALARM_DIALOG_DONE
    HINSTANCE instance = nullptr;
    const char* alarmWaveFile = nullptr; // for the sound port; the stop never starts a sound
    std::string text;                    // alarmDialogText
    std::atomic<HWND> window{nullptr};   // alarmDialogWindow
    std::atomic<WPARAM> word{0};         // its WM_INITDIALOG wParam
    std::atomic<bool> closing{false};    // the stop has asked it to close
    HICON bell = nullptr;                // the dialog thread's own
};

// Wakes the screen from a screen saver, then starts the ringing dialog
// thread with `text` unless one exists already (then the request is
// dropped and the open dialog keeps its text).
void ShowAlarmDialog(HANDLE& dialogThread, AlarmDialogJob& job, const std::string& text);

// The stop: the open dialog is sent WM_CLOSE, and one that is still being
// made closes itself as soon as it exists. Nothing is stopped or spoken.
void CloseAlarmDialog(AlarmDialogJob& job);

} // namespace tw
