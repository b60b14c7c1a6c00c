// The first four steps of the start, which decide whether the plugin runs
// at all: safe mode, the clock's window class, the copy of HostInfo and the
// host's version.
#pragma once

#include <cstdint>

#include "base/message_port.h"
#include "TorvaneSDK.h"
#include "base/start_record.h"

namespace tw {

// What those steps ask of the system; on Windows a thin adapter.
class StartPort {
public:
    virtual ~StartPort() = default;
    virtual bool SafeMode() = 0;           // the system was started in safe mode
    virtual bool RegisterClockClass() = 0; // false when the class can't be registered
    virtual std::int32_t HostVersionNumber() = 0;
};

enum class Admission {
    Admitted,
    SafeMode,     // step 1: nothing registered
    NoClockClass, // step 2
    NoHostInfo,   // the host passed no record: nothing to copy
    OldHost,      // step 4: after the message; the class stays registered
};

extern const char kOldHostMessage[];

// Runs steps 1 to 4 on a fresh record; the start goes on only when Admitted.
Admission AdmitStart(StartRecord& start, const HostInfo* hostInfo, StartPort& system,
                     MessagePort& messages);

} // namespace tw
