#include "render/clock_output_win.h"

#include "frame/plugin_global_win.h"

namespace tw {

void ShapeClock(PluginState&) {}

void RedrawClock(PluginState& state) {
    if (state.fullscreenActive || state.clockWindow == nullptr)
        return;
    InvalidateRect(AsWindow(state.clockWindow), nullptr, FALSE);
}

void PaintClock(PluginState& state, HWND window, HDC dc) {
    PaintPlainFace(state, window, dc);
}

void PaintClockTaskbar(PluginState& state, HWND window, HDC dc) {
    PaintPlainFace(state, window, dc);
}

} // namespace tw
