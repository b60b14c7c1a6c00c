// What one start of the plugin asks of the host while its configuration loads: the module's
// import slots of starter.dll's file check, picture load, range check and configuration
// transactions are
// pointed at counters for as long as the object lives. The loader's stretch runs from the
// start's first opening of the configuration to the creation of the clock window, on the
// thread that made the object.
#pragma once

#include <windows.h>

#include "import_patch.h"

namespace cfgload {

struct LoaderFigures {
    int fileChecks = 0;
    int pictureLoads = 0;
    int writeTransactions = 0;
    int rangeChecks = 0;   // calls of the host's CheckInt
    double loaderMs = 0;   // the whole stretch
    double picturesMs = 0; // inside LoadImageEx
    double writesMs = 0;   // from OpenCFGw to CloseCFGw
    bool complete = false; // the stretch began and ended
};

class HostCalls {
public:
    explicit HostCalls(HMODULE module); // one at a time
    HostCalls(const HostCalls&) = delete;
    HostCalls& operator=(const HostCalls&) = delete;

    int Patched() const { return patch_.Patched(); }
    void Reset(); // before each start
    LoaderFigures Figures() const;

private:
    harness::ImportPatch patch_; // points the slots back when the object goes
};

} // namespace cfgload
