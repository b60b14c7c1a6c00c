/*
 * Sums the time spent in parts of the start and of the running clock, and writes the totals to a
 * text file. CostScope adds its lifetime to one part, while two wrappers put in place of the
 * layered update entry points add each call they pass on. StartCostLedger must run first, since it
 * clears the ledger, and TimeLayeredUpdates once the entry points are known. WriteCostLedger also
 * counts bitmap memory, so it must run while the pictures and kept frames are still held.
 */
#include "hub/cost_ledger_win.h"

#include <cstdio>

#include <set>

#include "config/skin_pictures.h"
#include "hub/plugin_global_win.h"

namespace tw {

namespace {

constexpr const char* kCostsVariable = "TICKWELL_COSTS";

// Indexed by CostPart, so the order must be that of the enum.
const char* const kPartNames[] = {
    "tick",           "look-around",      "face-strings",       "date",
    "face-frame",     "watched-text",     "layered-update",     "scheduler",
    "start-config",   "start-voice-pack", "start-clock-window", "start-first-frame",
    "start-calendar", "start-show",       "start-timers"};
// Catches a part added without a name, but not two names in the wrong order.
static_assert(sizeof kPartNames / sizeof kPartNames[0] == static_cast<int>(CostPart::Count));

LONGLONG Counter() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// Works in raw counter ticks: calls of 30, 50 and 20 leave a sum of 100, a count of 3 and a
// longest of 50.
void Add(CostLedger& ledger, CostPart part, LONGLONG ticks) {
    ledger.ticks[static_cast<int>(part)] += ticks;
    ++ledger.counts[static_cast<int>(part)];
    LONGLONG& longest = ledger.longest[static_cast<int>(part)];
    if (ticks > longest)
        longest = ticks;
}

// Has the system function's signature so that it can take its place, which leaves no parameter for
// the ledger; it is found through Plugin(), so the plugin state must exist.
BOOL WINAPI TimedUpdateLayered(HWND window, HDC screen, POINT* position, SIZE* size, HDC source,
                               POINT* sourcePoint, COLORREF key, BLENDFUNCTION* blend,
                               DWORD flags) {
    CostLedger& ledger = Plugin().costs;
    const LONGLONG start = Counter();
    const BOOL sent = ledger.updateLayered(window, screen, position, size, source, sourcePoint, key,
                                           blend, flags);
    Add(ledger, CostPart::LayeredUpdate, Counter() - start);
    return sent;
}

BOOL WINAPI TimedUpdateIndirect(HWND window, const UPDATELAYEREDWINDOWINFO* info) {
    CostLedger& ledger = Plugin().costs;
    const LONGLONG start = Counter();
    const BOOL sent = ledger.updateIndirect(window, info);
    Add(ledger, CostPart::LayeredUpdate, Counter() - start);
    return sent;
}

} // namespace

CostScope::CostScope(CostLedger& ledger, CostPart part) : ledger_(ledger), part_(part) {
    if (ledger_.on)
        start_ = Counter();
}

CostScope::~CostScope() {
    // The flag must not change while a scope is open: switched on midway, start_ would still be 0
    // and the whole counter value would be added.
    if (ledger_.on)
        Add(ledger_, part_, Counter() - start_);
}

void StartCostLedger(CostLedger& ledger) {
    char path[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA(kCostsVariable, path, sizeof path);
    ledger = {};
    // The call returns 0 for an unset variable, the length when the value fits, and the size
    // needed when it does not. A path of 259 characters gives 259 and is taken; one of 260 gives
    // 261 and leaves the ledger off.
    ledger.on = n > 0 && n < sizeof path;
}

void TimeLayeredUpdates(CostLedger& ledger, RenderWin& renderWin) {
    if (!ledger.on)
        return;
    // To be done once per detection: a second call would save the wrappers as the system's
    // functions, and they would call themselves.
    ledger.updateLayered = renderWin.updateLayered;
    ledger.updateIndirect = renderWin.updateIndirect;
    // A missing entry point stays null, so a test for it still holds.
    if (renderWin.updateLayered != nullptr)
        renderWin.updateLayered = TimedUpdateLayered;
    if (renderWin.updateIndirect != nullptr)
        renderWin.updateIndirect = TimedUpdateIndirect;
}

void WriteCostLedger(const CostLedger& ledger, SkinSet& skins, const RenderWin& renderWin) {
    char path[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA(kCostsVariable, path, sizeof path);
    if (!ledger.on || n == 0 || n >= sizeof path)
        return;
    FILE* out = std::fopen(path, "w");
    if (out == nullptr)
        return;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    // Microseconds per tick: at 10,000,000 ticks a second this is 0.1, so 25,000 ticks are written
    // as 2500.0.
    const double us = 1e6 / static_cast<double>(frequency.QuadPart);
    std::fprintf(out, "# part count microseconds longest\n");
    for (int i = 0; i < static_cast<int>(CostPart::Count); ++i) {
        std::fprintf(out, "cost %s %lu %.1f %.1f\n", kPartNames[i], ledger.counts[i],
                     us * static_cast<double>(ledger.ticks[i]),
                     us * static_cast<double>(ledger.longest[i]));
    }
    // Each bitmap once: a work copy shares its picture's.
    std::set<HostHandle> seen;
    unsigned long pictures = 0;
    double pictureBytes = 0;
    ForEachSkinPicture(skins, [&](const HostPicture& p) {
        if (p.bitmap != nullptr && seen.insert(p.bitmap).second) {
            ++pictures;
            // Four bytes a pixel, so 200 by 100 adds 80,000; starting from 4.0 keeps the whole
            // product in double, clear of integer overflow.
            pictureBytes += 4.0 * p.width * p.height;
        }
    });
    std::fprintf(out, "memory skin-pictures %lu %.0f\n", pictures, pictureBytes);
    const FaceCacheWin& kept = renderWin.faceCache;
    const MemorySurface* surfaces[] = {&kept.base, &kept.frame, &kept.text.surface};
    unsigned long frames = 0;
    double frameBytes = 0;
    for (const MemorySurface* m : surfaces) {
        if (m->bitmap != nullptr) {
            ++frames;
            frameBytes += 4.0 * m->width * m->height;
        }
    }
    std::fprintf(out, "memory kept-frames %lu %.0f\n", frames, frameBytes);
    std::fclose(out);
}

} // namespace tw
