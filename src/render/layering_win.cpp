#include "render/layering_win.h"

#include <windows.h>

#include "st_api.h"

namespace tw {

bool DetectLayered(Layering& layering, RenderWin& renderWin, const HostInfo& host,
                   std::int32_t clockTransparency) {
    if (!OsHasLayeredWindows(host.osVersion))
        return false;
    HDC screen = GetDC(nullptr);
    layering.exStyle =
        LayeredStyle(screen, LayeredStyleValue(clockTransparency, layering.skinHasAlpha));
    ReleaseDC(nullptr, screen);
    HMODULE user32 = GetModuleHandleA("user32.dll");
    FARPROC update = user32 != nullptr ? GetProcAddress(user32, "UpdateLayeredWindow") : nullptr;
    // Through void*: the entry point has its own signature, not FARPROC's.
    renderWin.updateLayered =
        reinterpret_cast<UpdateLayeredWindowFunction>(reinterpret_cast<void*>(update));
    // The form that takes the changed rectangle, where the system has it.
    FARPROC indirect =
        user32 != nullptr ? GetProcAddress(user32, "UpdateLayeredWindowIndirect") : nullptr;
    renderWin.updateIndirect =
        reinterpret_cast<UpdateLayeredIndirectFunction>(reinterpret_cast<void*>(indirect));
    return update != nullptr;
}

} // namespace tw
