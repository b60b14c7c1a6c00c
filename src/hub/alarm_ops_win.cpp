/*
 * Fills the job records that the alarm dialogs and threads work from, then starts them. The jobs
 * live in the plugin state and several point back into it, so the setup, import and ringing jobs
 * are refilled only while no dialog or thread of that kind is recorded.
 */
#include "hub/alarm_ops_win.h"

#include <cstring>

#include "alarms/alarm_ringing_win.h"
#include "hub/window_ops_win.h"

namespace tw {

namespace {

HINSTANCE InstanceOf(const PluginState& s) {
    return static_cast<HINSTANCE>(s.start.instance);
}

std::string AlarmWaveFile(const ClockConfig& c) {
    // Bounded by the field's size, so a name that fills it without a terminator is not read past
    // its end.
    return std::string(c.alarmWaveFile, strnlen(c.alarmWaveFile, sizeof c.alarmWaveFile));
}

} // namespace

void OpenAlarmSetup(PluginState& s, int n) {
    if (n < 0 || n >= kAlarmCount || s.alarmsWin.setupDialogWindow != nullptr)
        return;
    AlarmSetupJob& job = s.alarmsWin.setupJob;
    job.book = &s.alarmBook;
    job.host = &s.start.host;
    job.alarm = n;
    job.window = &s.alarmsWin.setupDialogWindow;
    RunAlarmSetup(InstanceOf(s), s.clockWin.window, job);
}

void StartAlarmTest(PluginState& s) {
    StartAlarmTestThread(s.threads.alarmTest, s.alarmsWin.testJob, AlarmWaveFile(s.config),
                         s.clockWin.window);
}

void StartAlarmImport(PluginState& s) {
    // A stored handle means the thread may still be reading importJob, so the job is left as it
    // is.
    if (s.threads.alarmImport != nullptr)
        return;
    AlarmImportJob& job = s.alarmsWin.importJob;
    job.book = &s.alarmBook;
    job.host = &s.start.host;
    job.path = s.config.alarmListPath;
    job.importing = &s.alarms.alarmImporting;
    job.clock = s.clockWin.window;
    StartWorkerThread(s.threads.alarmImport, ImportAlarmFile, &job);
}

void ShowRingingDialog(PluginState& s, const std::string& text) {
    AlarmDialogJob& job = s.alarmsWin.dialogJob;
    // A dialog thread already recorded keeps its job unchanged; this call then brings it only the
    // new text.
    if (s.threads.alarmDialog == nullptr) {
        job.book = &s.alarmBook;
        job.clock = s.clockWin.window;
        job.instance = InstanceOf(s);
        job.alarmWaveFile = s.config.alarmWaveFile;
    }
    ShowAlarmDialog(s.threads.alarmDialog, job, text);
}

void OnAlarmsStopped(PluginState& s, bool speak) {
    SettleBell(s.alarmBook, s.alarmsWin, s.start.host, InstanceOf(s));
    if (speak && !s.talk.talkBusy)
        StartTalk(s, false, true);
}

} // namespace tw
