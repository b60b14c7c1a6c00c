// The clock's context menu as a tree of plain items, built afresh from a
// snapshot of the state each time it opens, and the decoding of the command
// chosen from it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "alarms/alarm.h"
#include "config/file_port.h"
#include "config/plugin_info.h"
#include "config/settings_table.h"
#include "base/menu_commands.h"
#include "base/menu_tree.h"
#include "base/menu_state.h"

namespace tw {

// What the menu shows, read when it opens.
struct ClockMenuSnapshot {
    bool voiceLoaded = false;
    int showCalendar = 0; // kKeyShowBuildInCalendar
    bool calendarVisible = false;
    int playChimes = 0;     // kKeyPlayChimes
    int sayTime = 0;        // kKeySayTime
    bool say24H = false;    // kKeySay24H
    int voiceLanguage = 36; // kKeyVoiceLanguage
    int langCache = 0;      // kKeyLangCache
    bool shiftHeld = false; // at the moment the menu opens
    bool alarmSetupOpen = false;
    AlarmList alarms;
    // The language list's entries as they read now ("russian" or "RUSSIAN"),
    // and which of them have a pack in the plugins folder.
    std::array<std::string, kVoiceLanguageCount> languageNames;
    VoiceLanguageSet installed;
};

// The languages whose pack (upper-case name and ".Talk") lies in the plugins
// folder.
VoiceLanguageSet FindInstalledLanguages(FilePort& files);

// An alarm in the main menu and in "Удалить...".
std::string AlarmListText(const Alarm& alarm);
// An alarm in "Настройка будильников......".
std::string AlarmSetupText(const Alarm& alarm, int n);

MenuTree BuildClockMenu(const ClockMenuSnapshot& snapshot);

enum class ClockCommandKind {
    None,
    PluginSettings,
    TestAlarm,
    DateTime,
    Say24H,
    Calendar,
    SayNow,
    AlarmEnable,
    AlarmSetup,
    AlarmDelete,
    Chimes,
    SayTime,
    VoiceInfo,
    VoiceLanguage,
};

struct ClockCommand {
    ClockCommandKind kind = ClockCommandKind::None;
    int index = 0; // the alarm, the choice or the language
};

ClockCommand DecodeClockCommand(std::uint32_t id);

// A command on an alarm while one rings only silences the ringing.
bool DroppedWhileRinging(ClockCommandKind kind);

// kKeyStayVisible around the clock's menus. The right-click menu holds a calendar shown by
// hovering up while it is open and gives the value back when it ends; the tray menu leaves it
// and only saves it. Either way the command that follows restores the saved value.
void BeginClockMenu(MenuState& menus, bool& stayVisible);
void EndClockMenu(const MenuState& menus, bool& stayVisible);
void BeginTrayMenu(MenuState& menus, bool stayVisible);
void BeforeClockCommand(const MenuState& menus, bool& stayVisible);

} // namespace tw
