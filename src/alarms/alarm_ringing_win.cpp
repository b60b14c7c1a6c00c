/*
 * Carries out the alarm book's decisions on the sound and on the host's tray. The stop functions
 * first end the ring through WinAlarmSound; SettleBell then gets the difference between the wanted
 * and the shown bell, makes the tray calls and reports the result with NoteBellIcon. The record in
 * AlarmsWin lives on between calls, because removing the bell needs it and the icon handle in it.
 */
#include "alarms/alarm_ringing_win.h"

#include <shellapi.h>

#include <cstring>

#include "base/host_records.h"
#include "sound/sound_playback_win.h"
#include "base/plugin_messages.h"

namespace tw {

void WinAlarmSound::StartAlarmSound() {
    PlayWaveOrEmbedded(file_, "ALARM", true, true);
}

void WinAlarmSound::StopAlarmSound() {
    StopWave();
}

void SettleBell(AlarmBook& book, AlarmsWin& alarmsWin, const HostInfo& host, HINSTANCE instance) {
    const BellChange change = SettleBellIcon(book);
    // Removal comes first because the new bell reuses the same record. The icon is destroyed only
    // after the host has let go of it.
    if (change.remove && host.trayDelete != nullptr)
        host.trayDelete(&alarmsWin.icon);
    if (change.remove && alarmsWin.icon.icon != nullptr) {
        DestroyIcon(static_cast<HICON>(alarmsWin.icon.icon));
        alarmsWin.icon.icon = nullptr;
    }
    bool accepted = false;
    if (change.add) {
        HANDLE bell = LoadImageA(instance, "BELL", IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR);
        alarmsWin.icon = {};
        alarmsWin.icon.size = sizeof(TrayIconRecord);
        alarmsWin.icon.window = alarmsWin.clock;
        alarmsWin.icon.id = kAlarmTrayIconId;
        alarmsWin.icon.flags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        alarmsWin.icon.callbackMessage = MSG_TRAY_ICON;
        alarmsWin.icon.icon = bell;
        // The record was zeroed above and its last byte is never written, so the tip stays
        // terminated.
        std::strncpy(alarmsWin.icon.tip, change.tip.c_str(), sizeof alarmsWin.icon.tip - 1);
        // A host without trayAdd counts as a refusal, and NoteBellIcon then withdraws the request.
        accepted = host.trayAdd != nullptr && host.trayAdd(&alarmsWin.icon) != 0;
        if (!accepted && bell != nullptr) {
            DestroyIcon(static_cast<HICON>(bell));
            alarmsWin.icon.icon = nullptr;
        }
    }
    NoteBellIcon(book, change, accepted);
}

bool StopIfRinging(AlarmBook& book, AlarmsWin& alarmsWin, const HostInfo& host,
                   HINSTANCE instance) {
    WinAlarmSound sound;
    const bool wasRinging = StopIfRinging(book, sound).wasRinging;
    // Runs even when nothing rang, so a bell change still pending is settled too.
    SettleBell(book, alarmsWin, host, instance);
    return wasRinging;
}

void StopAlarms(AlarmBook& book, AlarmsWin& alarmsWin, const HostInfo& host, HINSTANCE instance) {
    WinAlarmSound sound;
    StopAlarms(book, sound);
    SettleBell(book, alarmsWin, host, instance);
}

void DropBell(AlarmBook& book, AlarmsWin& alarmsWin, const HostInfo& host) {
    const BellChange change = DropBellIcon(book);
    if (change.remove && host.trayDelete != nullptr)
        host.trayDelete(&alarmsWin.icon);
    // The answer false matters only for an added icon.
    NoteBellIcon(book, change, false);
    if (change.remove && alarmsWin.icon.icon != nullptr) {
        DestroyIcon(static_cast<HICON>(alarmsWin.icon.icon));
        alarmsWin.icon.icon = nullptr;
    }
}

} // namespace tw
