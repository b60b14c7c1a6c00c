// Small frame operations the other subsystems call.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "TorvaneSDK.h"
#include "render/layering.h"
#include "render/render_win.h"

namespace tw {

// A file in the plugins folder beside the host's module; "" when the path
// would be longer than 260 characters (no file has that name).
std::string PluginFilePath(const HostInfo& host, std::string_view name);

// Releases one host picture: its colour bitmap unless it is a stretch copy,
// then the host's part (a failure the host raises is swallowed); the kind is
// cleared in every case.
void ReleasePicture(HostPicture& picture);

// Kills the timer whose id the variable holds and zeroes it; nothing when 0.
void StopTimer(HWND window, std::atomic<std::uintptr_t>& timer);

// The file version of the process's executable as one number (0: none).
std::int32_t HostVersionNumber();

// The foreground window is the system's screen saver.
bool ScreenSaverInFront();

// Whether layered windows can be used; sets the layered extended style and
// keeps UpdateLayeredWindow's entry point. The transparency is the clock's,
// also when the calendar asks.
bool DetectLayered(Layering& layering, RenderWin& renderWin, const HostInfo& host,
                   std::int32_t clockTransparency);

// Calls fn(arg); a structured exception raised inside is swallowed and
// answered with false.
bool CallSwallowingFaults(void (*fn)(void*), void* arg);

} // namespace tw
