// What the admission steps of the start establish: the plugin's module, the
// window classes it registered, and its copy of the host's record.
#pragma once

#include "TorvaneSDK.h"

namespace tw {

struct StartRecord {
    HostHandle instance = nullptr; // the plugin module
    bool clockClassRegistered = false;
    bool calendarClassRegistered = false;
    HostInfo host{};           // byte copy of the host's record, never written
    bool hostCopied = false;   // the copy exists: the configuration can be reached
    bool configLoaded = false; // fonts and pictures are held from here on
};

} // namespace tw
