/*
 * Puts the clock's icon into the host's tray and takes it out again, the record in TrayWin
 * carrying the picture between the two calls. The picture is loaded without LR_SHARED, so it has
 * to be destroyed here, both when the host refuses it and on removal.
 */
#include "clock/tray_icon_win.h"

#include "base/host_records.h"

namespace tw {

namespace {

void DestroyTrayPicture(TrayIconRecord& record) {
    if (record.icon != nullptr)
        DestroyIcon(static_cast<HICON>(record.icon));
    // Cleared so that a second removal finds nothing to destroy.
    record.icon = nullptr;
}

} // namespace

void ShowTrayIcon(TrayWin& tray, const ClockConfig& config, const HostInfo& host,
                  HINSTANCE instance, HWND clock, bool voiceLoaded) {
    tray.shown = false;
    if (config.trayIcon < 1)
        return;
    HANDLE icon = LoadImageA(instance, TrayIconResourceName(config.trayIcon).c_str(), IMAGE_ICON,
                             16, 16, LR_DEFAULTCOLOR);
    FillTrayIconRecord(tray.record, clock, icon, voiceLoaded);
    tray.shown = host.trayAdd != nullptr && host.trayAdd(&tray.record) != 0;
    if (!tray.shown)
        DestroyTrayPicture(tray.record);
}

void RemoveTrayIcon(TrayWin& tray, const HostInfo& host) {
    if (tray.shown && host.trayDelete != nullptr)
        host.trayDelete(&tray.record);
    tray.shown = false;
    // The host keeps no use of the icon.
    DestroyTrayPicture(tray.record);
}

} // namespace tw
