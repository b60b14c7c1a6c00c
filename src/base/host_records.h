// What the plugin writes into the records it shares with the host: the
// tray icon record and the host's record of the plugin.
#pragma once

#include <cstdint>
#include <string>

#include "TorvaneSDK.h"

namespace tw {

constexpr std::uint32_t kClockTrayIconId = 1;
constexpr std::uint32_t kAlarmTrayIconId = 2;

// "ICON" followed by n in decimal: ICON1 to ICON5.
std::string TrayIconResourceName(std::int32_t trayIcon);

// The clock's tray icon: the tip offers speech once a voice pack is loaded.
void FillTrayIconRecord(TrayIconRecord& record, HostHandle clockWindow, HostHandle icon,
                        bool voiceLoaded);

// The host keeps the plugin's window; bit 0x10000 tells it the clock stays on top.
void NoteClockWindow(HostPluginRecord& record, HostHandle clockWindow, std::int32_t clockZOrder);

} // namespace tw
