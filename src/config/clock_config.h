// Every setting of the plugin, one field per configuration key, with the
// values derived from them while loading.
#pragma once

#include <cstdint>

#include "config/config_port.h"
#include "config/message_port.h"
#include "frame/TorvaneSDK.h"

namespace tw {

extern const char kPluginName[]; // "Tickwell": the caption, class and section name

struct ClockConfig {
    // Page "Общие", group "Расположение Часов".
    std::int32_t clockZOrder = 1; // "Clock Z-Order": 0 desktop, 1 normal, 2 on top, 3 taskbar
    std::int32_t xPos = 290;      // "XPos"
    std::int32_t yPos = 230;      // "YPos"
    std::int32_t lockMode = 1;    // "Lock Mode"
    std::int32_t trayIcon = 1;    // "Tray Icon"
    std::int32_t taskbarPosition = 1; // "Taskbar Position"
    std::int32_t taskbarPriority = 5; // "Taskbar Priority"

    std::int32_t transparency = 0; // "Transparency"

    // Run state of the last stop.
    bool savedTalked = true;       // "Talked"
    bool savedPlayedChime = true;  // "PlayedChime"
    bool alarmPlaying = false;     // "AlarmPlaying"

    // Derived.
    std::int32_t clockTransparency = 1; // "Transparency" + 1; 0 where layering is given up
    std::int32_t calendarTransparency = 1;
    std::int32_t taskbarThickness = 0;
    std::int32_t clockWidth = 0;
    std::int32_t clockHeight = 0;
};

// What the loader reaches outside the core.
struct LoadServices {
    ConfigPort& config;
    MessagePort& messages;
    const HostSettingsRecord* hostSettings; // may be null natively
};

void LoadClockConfig(ClockConfig& config, LoadServices& services);

// Applies a range check: a value outside min..max becomes the replacement.
void CheckInt(std::int32_t& value, std::int32_t min, std::int32_t max, std::int32_t replacement);

} // namespace tw
