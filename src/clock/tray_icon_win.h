// The clock's icon in the host's tray.
#pragma once

#include <windows.h>

#include "TorvaneSDK.h"
#include "config/clock_config.h"

namespace tw {

struct TrayWin {
    TrayIconRecord record{}; // its icon was loaded for the tray alone
    bool shown = false;      // trayIconShown
};

// Start step 24: icon "ICON"n of kKeyTrayIcon n >= 1, at 16 x 16.
void ShowTrayIcon(TrayWin& tray, const ClockConfig& config, const HostInfo& host,
                  HINSTANCE instance, HWND clock, bool voiceLoaded);

// Stop step 12d, the clock's part: the icon leaves the tray and is destroyed.
void RemoveTrayIcon(TrayWin& tray, const HostInfo& host);

} // namespace tw
