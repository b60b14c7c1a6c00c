// Run-time state of the alarms shared with the import thread.
#pragma once

#include <atomic>

namespace tw {

struct AlarmState {
    // Set while the import thread reads the alarm file; the stop waits on it.
    std::atomic<bool> alarmImporting{false};
};

} // namespace tw
