#include "window/clock_menu_win.h"

namespace tw {

void ShowClockMenu(PluginState&, POINT) {}

void ShowTrayMenu(PluginState&) {}

void RunClockCommand(PluginState&, WORD) {}

} // namespace tw
