#pragma once
// What the menu's tests share: the clock of the clock window's tests with the English voice of
// the test programs' Plugins\ folder, its tray icon, and the ways a user opens its menu.
#include <windows.h>

#include <string>
#include <vector>

#include "clock_window_rig.h"
#include "menu_hand.h"

namespace menutest {

constexpr int kEnglish = 13;   // "Voice Language" of Plugins\ENGLISH.Talk
constexpr int kUkrainian = 45; // Plugins\ukrainian.Talk
constexpr UINT kClockTrayId = 1;
constexpr UINT kBellTrayId = 2;

// A locked popup clock that speaks English on request only and never chimes, with its tray
// icon; the lines after go over these.
std::vector<std::string> VoiceLines(const std::vector<std::string>& more = {});

class MenuRun : public clocktest::ClockRun {
public:
    explicit MenuRun(const std::vector<std::string>& more = {})
        : ClockRun(1, 1, VoiceLines(more)) {}
    // The clock standing, and the language list as the host has read it (in capitals for the
    // packs it found), as after a real host's load.
    HWND StartWithInfo();
};

// The user's right click on the clock, with `hand` on the menu it opens; true once the menu has
// closed and the hand is done.
bool RightClickClock(harness::PluginShell& run, const MenuHand& hand);

// The user's right press on the clock's tray icon in the shell's taskbar.
bool RightPressTrayIcon(harness::PluginShell& run, const MenuHand& hand);

// Opens the menu by a right click and chooses the item at the end of `path`; true when every
// item was found and clicked.
bool Choose(harness::PluginShell& run, const std::vector<std::string>& path);

// The host log's lines holding `text`.
std::vector<std::string> LogFind(const std::string& logPath, const std::string& text);

// The position in the log of the first line holding `text`, -1 without one.
int LogIndex(const std::string& logPath, const std::string& text);

// "HH:MM" of now, a minute that still has ten seconds to run (it waits out the last ten).
std::string ThisMinute();

// The configuration file's value of a key of the section "Tickwell"; "(none)" without it.
std::string StoredValue(const std::string& configPath, const std::string& key);

} // namespace menutest
