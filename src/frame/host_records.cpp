/*
 * Fills the records that describe the clock window to the tray and to the host; only memory is
 * written here.
 */
#include "frame/host_records.h"

#include <cstring>

#include "config/clock_config.h"
#include "config/clock_modes.h"
#include "config/text_helpers.h"
#include "window/plugin_messages.h"

namespace tw {

namespace {

constexpr std::uint32_t kNifMessage = 0x1, kNifIcon = 0x2, kNifTip = 0x4;

void CopyTip(char (&tip)[64], const char* text) {
    // At most 63 bytes are copied into the zeroed buffer, so the last byte is always the
    // terminator.
    std::memset(tip, 0, sizeof tip);
    std::strncpy(tip, text, sizeof tip - 1);
}

} // namespace

// Icon 3 gives "ICON3".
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
    // The flag is only ever added: a bit already set in the host's record survives a start with
    // another z-order.
    if (clockZOrder == kPlaceOnTop)
        record.flags |= kPluginOnTopFlag;
}

} // namespace tw
