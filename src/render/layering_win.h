// Finding out at start whether the system has layered windows.
#pragma once

#include <cstdint>

#include "TorvaneSDK.h"
#include "render/layering.h"
#include "render/render_win.h"

namespace tw {

// Whether layered windows can be used; sets the layered extended style and
// keeps UpdateLayeredWindow's entry point. The transparency is the clock's,
// also when the calendar asks.
bool DetectLayered(Layering& layering, RenderWin& renderWin, const HostInfo& host,
                   std::int32_t clockTransparency);

} // namespace tw
