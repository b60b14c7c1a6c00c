#include "hub/start_admission.h"

#include <cstring>

#include "base/host_version.h"

namespace tw {

const char kOldHostMessage[] = "Old version of Torvane!!! Please update Torvane";

Admission AdmitStart(StartRecord& state, const HostInfo* hostInfo, StartPort& system,
                     MessagePort& messages) {
    // 1. Safe mode: leave no trace.
    if (system.SafeMode())
        return Admission::SafeMode;

    // 2. The clock's window class.
    if (!system.RegisterClockClass())
        return Admission::NoClockClass;
    state.clockClassRegistered = true;

    // 3. The host's record, byte for byte; it is never written.
    if (hostInfo == nullptr)
        return Admission::NoHostInfo;
    std::memcpy(&state.host, hostInfo, sizeof(HostInfo));
    state.hostCopied = true;

    // 4. A host older than 1.9.2.0 lacks what the plugin relies on.
    if (HostTooOld(system.HostVersionNumber())) {
        messages.ShowPluginMessage(kOldHostMessage);
        return Admission::OldHost;
    }
    return Admission::Admitted;
}

} // namespace tw
