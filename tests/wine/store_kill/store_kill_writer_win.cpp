// The writers the kill test ends at random moments, on the real starter.dll:
//   store_kill_writer CONFIG alarms|settings a|b|both READY
// "alarms" is the plugin's own save of its ten alarms (thirty keys, each in
// a transaction of its own); "settings" is the settings window's Apply (its
// writes in one transaction). "a" and "b" write one set of values once;
// "both" writes a, then b, then a... until it is killed, and creates the
// file READY once the first set is written.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "alarms/alarm.h"
#include "config/config_names.h"
#include "config/config_port_win.h"
#include "base/message_port.h"
#include "settings_window_win.h"

namespace {

class QuietMessages final : public tw::MessagePort {
public:
    void ShowPluginMessage(const char*) override {}
};

// Every alarm on, at times and with messages of the set; set b moves each
// alarm and rewrites its message, so every key changes between the sets.
tw::AlarmList AlarmSet(bool b) {
    tw::AlarmList alarms;
    for (int n = 0; n < tw::kAlarmCount; ++n) {
        tw::Alarm& a = alarms[n];
        a.enabled = b ? n % 2 == 0 : n % 2 == 1;
        char time[8];
        std::snprintf(time, sizeof time, "%02d:%02d", b ? 6 + n : 18 + n % 6, b ? 5 * n : 59 - n);
        tw::CopyToAlarmBuffer(a.timeBuffer, time);
        const std::string message = (b ? "Подъём, будильник " : "Вечер, напоминание ") +
                                    std::to_string(n) + (b ? "" : std::string(60, '.'));
        tw::CopyToAlarmBuffer(a.messageBuffer, message);
    }
    return alarms;
}

std::vector<shell::SettingsWrite> SettingsSet(bool b) {
    using shell::WriteKind;
    std::vector<shell::SettingsWrite> writes;
    auto add = [&writes](const char* key, WriteKind kind, std::int32_t number, std::uint32_t hex,
                         std::string text) {
        writes.push_back({key, kind, number, hex, std::move(text)});
    };
    add("XPos", WriteKind::Int, b ? 640 : 12, 0, "");
    add("YPos", WriteKind::Int, b ? -20 : 480, 0, "");
    add("Show Seconds", WriteKind::Hex, 0, b ? 1 : 0, "");
    add("Text Color", WriteKind::Hex, 0, b ? 0xFF8000 : 0x123456, "");
    add("Say Time", WriteKind::Int, b ? 6 : 2, 0, "");
    add("User Time Format", WriteKind::Text, 0, 0, b ? "hh*nn \"часов\"" : "h:nn:ss am/pm");
    add("Main Skin", WriteKind::Text, 0, 0,
        b ? "Skins\\Other\\main.png" : "Skins\\Default\\main.png");
    add("Text Font", WriteKind::Text, 0, 0, b ? "Tahoma,9,400,0,204,0" : "Arial,12,700,0,204,0");
    add("Days Box", WriteKind::Text, 0, 0, b ? "10,20,150,120" : "1,2,3,4");
    add("Month PosXY", WriteKind::Text, 0, 0, b ? "60,12" : "5,5");
    return writes;
}

bool WriteSet(const char* mode, bool b, tw::HostValue source, const shell::Shell& shell) {
    if (std::strcmp(mode, "alarms") == 0) {
        tw::AlarmList alarms = AlarmSet(b);
        tw::HostConfigPort cfg(source);
        QuietMessages messages;
        tw::SaveAlarms(alarms, cfg, messages);
        return true;
    }
    return shell::WriteSettings(shell, tw::kPluginName, SettingsSet(b));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 ||
        (std::strcmp(argv[2], "alarms") != 0 && std::strcmp(argv[2], "settings") != 0)) {
        std::fprintf(stderr, "usage: store_kill_writer CONFIG alarms|settings a|b|both READY\n");
        return 2;
    }
    shell::Shell shell;
    std::strncpy(shell.config.path, argv[1], sizeof shell.config.path - 1);
    const auto source = reinterpret_cast<tw::HostValue>(&shell.config);
    const std::string set = argv[3];
    if (set != "both")
        return WriteSet(argv[2], set == "b", source, shell) ? 0 : 1;
    for (bool b = false;; b = !b) {
        if (!WriteSet(argv[2], b, source, shell))
            return 1;
        if (!b) {
            HANDLE ready = CreateFileA(argv[4], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
            if (ready != INVALID_HANDLE_VALUE)
                CloseHandle(ready);
        }
    }
}
