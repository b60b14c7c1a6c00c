// What the clock says at a time of day, as names: the scheduler's hour and
// marker and the talk task's phrase, run over a pack's resource list without
// playing anything. The phrases tool and the tests listen through it.
#pragma once

#include <string>
#include <vector>

namespace tw {

// The names played, in order, when the time is asked for at hour:minute with
// the pack whose resource cache is `cache` (BuildResourceCache).
std::vector<std::string> SpokenNames(const std::string& cache, int hour, int minute, bool say24H);

} // namespace tw
