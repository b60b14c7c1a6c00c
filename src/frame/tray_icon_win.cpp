/*
 * Puts the clock's icon into the host's tray and takes it out again, owning the loaded picture in
 * between. trayIconShown records whether the host accepted the icon, and removal asks the host to
 * drop it only then.
 */
#include "frame/tray_icon_win.h"

#include <windows.h>

#include "frame/host_records.h"

namespace tw {

namespace {

void DestroyTrayPicture(TrayIconRecord& record) {
    if (record.icon != nullptr)
        DestroyIcon(static_cast<HICON>(record.icon));
    // Nulled so that a second removal does not destroy the same handle again.
    record.icon = nullptr;
}

} // namespace

void ShowTrayIcon(PluginState& state) {
    state.trayIconShown = false;
    if (state.config.trayIcon < 1)
        return;
    HANDLE icon = LoadImageA(static_cast<HINSTANCE>(state.instance),
                             TrayIconResourceName(state.config.trayIcon).c_str(), IMAGE_ICON, 16,
                             16, LR_DEFAULTCOLOR);
    FillTrayIconRecord(state.trayIcon, state.clockWindow, icon, state.talk.voiceLoaded);
    state.trayIconShown = state.host.trayAdd != nullptr && state.host.trayAdd(&state.trayIcon) != 0;
    if (!state.trayIconShown)
        DestroyTrayPicture(state.trayIcon);
}

void RemoveTrayIcons(PluginState& state) {
    // The host gives up the record first, because the picture it refers to is destroyed below.
    if (state.trayIconShown && state.host.trayDelete != nullptr)
        state.host.trayDelete(&state.trayIcon);
    state.trayIconShown = false;
    // The icon was loaded for the tray alone; the host keeps no use of it.
    DestroyTrayPicture(state.trayIcon);
    if (state.alarms.alarmIconShown && state.host.trayDelete != nullptr)
        state.host.trayDelete(&state.alarms.alarmIcon);
    state.alarms.alarmIconShown = false;
}

} // namespace tw
