// What the running clock's handlers cost, for the idle benchmark: the wall
// time of each part of the tick, of the scheduler tick and of the layered
// updates, summed with the performance counter. Off unless the environment
// names a file for the figures (TICKWELL_COSTS), which the stop writes; off,
// a part costs one test of a flag.
#pragma once

#include <windows.h>

#include "config/skin_set.h"
#include "render/render_win.h"

namespace tw {

enum class CostPart {
    Tick,          // the whole tick handler
    LookAround,    // its steps a-b: the windows' places, the cursor, the hover
    FaceStrings,   // step c: the face's strings
    Date,          // step c: the date, the calendar and its tooltip when it changed
    FaceFrame,     // step d: the face's frame, its layered update included
    WatchedText,   // steps e-f
    LayeredUpdate, // every layered update of the clock and the calendar
    Scheduler,     // the scheduler tick
    // The start, after its admission: step 6 (the voice pack apart, inside it),
    // steps 7-14, 15-16, 17-21, 22-24, 25-34.
    StartConfig,
    StartVoicePack, // inside step 6: the pack, and the sound devices asked for
    StartClockWindow,
    StartFirstFrame,
    StartCalendar,
    StartShow,
    StartTimers,
    Count
};

struct CostLedger {
    bool on = false;
    LONGLONG ticks[static_cast<int>(CostPart::Count)] = {};
    unsigned long counts[static_cast<int>(CostPart::Count)] = {};
    LONGLONG longest[static_cast<int>(CostPart::Count)] = {}; // a one-off told from the rest
    // The system's entry points while the layered updates are timed.
    UpdateLayeredWindowFunction updateLayered = nullptr;
    UpdateLayeredIndirectFunction updateIndirect = nullptr;
};

// Adds its scope's time to the part while the ledger is on.
class CostScope {
public:
    CostScope(CostLedger& ledger, CostPart part);
    ~CostScope();
    CostScope(const CostScope&) = delete;
    CostScope& operator=(const CostScope&) = delete;

private:
    CostLedger& ledger_;
    CostPart part_;
    LONGLONG start_ = 0;
};

// At the start: on when the environment asks for the figures.
void StartCostLedger(CostLedger& ledger);

// After DetectLayered, while on: the layered updates go through timing wrappers.
void TimeLayeredUpdates(CostLedger& ledger, RenderWin& renderWin);

// At the stop: the figures to the file named, when on, with the bytes of
// the pictures held for the skin and of the kept frames.
void WriteCostLedger(const CostLedger& ledger, SkinSet& skins, const RenderWin& renderWin);

} // namespace tw
