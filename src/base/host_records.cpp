/*
 * Fills the records shared with the host from plain values, without calling the system. The tray
 * icon record is rebuilt whole each time, while the host's plugin record is only added to.
 */
#include "base/host_records.h"

#include <cstring>

#include "base/plugin_name.h"
#include "base/text_helpers.h"
#include "base/plugin_messages.h"
#include "base/clock_modes.h"

namespace tw {

namespace {

constexpr std::uint32_t kNifMessage = 0x1, kNifIcon = 0x2, kNifTip = 0x4;

void CopyTip(char (&tip)[64], const char* text) {
    // Zeroing first and copying at most 63 bytes keeps the tip terminated even when the text is
    // cut.
    std::memset(tip, 0, sizeof tip);
    std::strncpy(tip, text, sizeof tip - 1);
}

} // namespace

std::string TrayIconResourceName(std::int32_t trayIcon) {
    return "ICON" + IntToDecimal(trayIcon);
}

void FillTrayIconRecord(TrayIconRecord& record, HostHandle clockWindow, HostHandle icon,
                        bool voiceLoaded) {
    record = {};
    record.size = sizeof(TrayIconRecord);
    record.window = clockWindow;
    record.id = kClockTrayIconId;
    record.flags = kNifMessage | kNifIcon | kNifTip;
    record.callbackMessage = MSG_TRAY_ICON;
    record.icon = icon;
    CopyTip(record.tip, voiceLoaded ? "Произнести время..." : kPluginName);
}

void NoteClockWindow(HostPluginRecord& record, HostHandle clockWindow, std::int32_t clockZOrder) {
    record.window = clockWindow;
    // The flag is only ever set here; another z-order leaves the record's flags as they were.
    if (clockZOrder == kPlaceOnTop)
        record.flags |= kPluginOnTopFlag;
}

} // namespace tw
