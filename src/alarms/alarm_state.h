// Run-time state of the alarms that the frame touches at start and stop.
#pragma once

#include <atomic>

#include "TorvaneSDK.h"

namespace tw {

struct AlarmState {
    // Set while the import thread reads the alarm file; the stop waits on it.
    std::atomic<bool> alarmImporting{false};
    bool alarmIconShown = false;
    TrayIconRecord alarmIcon{}; // the ringing-alarm tray icon, id 2
};

} // namespace tw
