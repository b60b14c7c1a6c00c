// The test command: the alarm sound three times on a thread of its own.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

namespace tw {

// Filled on the window thread while no test thread exists.
struct AlarmTestJob {
    std::string alarmWaveFile;
    HWND clock = nullptr;          // told MSG_ALARM_TEST_DONE
    std::atomic<bool> stop{false}; // the plugin stops: no further play
};

// Starts the test thread unless one exists; no alarm's state is touched.
void StartAlarmTestThread(HANDLE& testThread, AlarmTestJob& job, const std::string& alarmWaveFile,
                          HWND clock);

// The stop: the play under way is the last (StopWave then cuts it).
void CancelAlarmTest(AlarmTestJob& job);

} // namespace tw
