// Steps 3 and 4 of the tick: a change of date. The calendar's part (the
// month grid, the displayed month, the date tooltip) joins here; the face
// needs the week-day index from it.
#pragma once

#include "frame/plugin_state.h"
#include "render/local_time.h"
#include "render/locale_port.h"

namespace tw {

void OnDateTick(PluginState& state, const LocalTime& now, LocalePort& locale);

} // namespace tw
