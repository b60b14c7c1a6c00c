/*
 * Plays the alarm sound a limited number of times on a worker thread, then tells the clock window.
 */
#include "alarms/alarm_test_win.h"

#include "alarms/alarm_dialog_texts.h"
#include "base/worker_threads_win.h"
#include "sound/sound_playback_win.h"
#include "base/plugin_messages.h"

namespace tw {

namespace {

DWORD WINAPI AlarmTestThread(void* param) {
    auto& job = *static_cast<AlarmTestJob*>(param);
    // Each play is synchronous, so the stop flag is looked at only between plays.
    for (int i = 0; i < kAlarmTestPlays && !job.stop; ++i)
        PlayWaveOrEmbedded(job.alarmWaveFile.c_str(), "ALARM", false, false);
    PostMessageA(job.clock, MSG_ALARM_TEST_DONE, 0, 0);
    return 0;
}

} // namespace

void StartAlarmTestThread(HANDLE& testThread, AlarmTestJob& job, const std::string& alarmWaveFile,
                          HWND clock) {
    // A set handle means the thread may still be using the job, so its fields must not be
    // rewritten.
    if (testThread != nullptr)
        return;
    job.alarmWaveFile = alarmWaveFile;
    job.clock = clock;
    // A cancel left from an earlier test would otherwise prevent every play.
    job.stop = false;
    StartWorkerThread(testThread, AlarmTestThread, &job);
}

void CancelAlarmTest(AlarmTestJob& job) {
    job.stop = true;
}

} // namespace tw
