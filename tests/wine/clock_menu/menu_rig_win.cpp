/*
 * Builds the English-voice configuration for the menu tests and drives the clock's menu with real
 * mouse input. Both ways of opening the menu find a screen point, script a right click there and
 * hand over to one shared wait, which pumps this thread until the menu hand reports it is done.
 * The log and configuration readers work on files, so a test can check what a menu command left
 * behind.
 */
#include "menu_rig.h"

#include <cstdio>

#include "real_input.h"

namespace menutest {

std::vector<std::string> VoiceLines(const std::vector<std::string>& more) {
    std::vector<std::string> lines = {"Voice Language=" + std::to_string(kEnglish),
                                      "LangCache=" + std::to_string(kEnglish),
                                      "Play Chimes=0",
                                      "Say Time=0",
                                      "Tray Icon=1",
                                      "Talked=0"};
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

HWND MenuRun::StartWithInfo() {
    HWND clock = StartClock();
    // Without a clock the query is skipped and the null goes back to the caller, who has to check
    // it.
    if (clock != nullptr)
        shell::QueryPluginInfo(Shell());
    return clock;
}

std::string ThisMinute() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    // From second 50 on it pumps into the next minute: at second 50 it waits 11 s, at second 59
    // only 2 s, landing about one second past the change. The time is then read again, since hour
    // and day may have changed too.
    if (now.wSecond >= 50) {
        harness::PumpFor((61 - now.wSecond) * 1000);
        GetLocalTime(&now);
    }
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", now.wHour, now.wMinute);
    return text;
}

namespace {

bool RunUntilHandDone(harness::InputScript& script, const MenuHand& hand) {
    if (!clocktest::RunInput(script))
        return false;
    // The input script ends with the click, but the hand works on in the open menu, so it gets a
    // wait of its own.
    const bool done = harness::PumpUntil([&] { return hand.Done(); }, 15000);
    harness::PumpFor(150); // the command the menu posted
    return done;
}

} // namespace

bool RightClickClock(harness::PluginShell& run, const MenuHand& hand) {
    const POINT at = clocktest::Centre(run.ClockRect());
    harness::InputScript click;
    click.MoveTo(at.x, at.y).RightClick();
    return RunUntilHandDone(click, hand);
}

bool RightPressTrayIcon(harness::PluginShell& run, const MenuHand& hand) {
    RECT cell{};
    if (!shell::TrayIconRect(run.Shell(), run.Clock(), kClockTrayId, &cell))
        return false;
    const POINT at = clocktest::Centre(cell);
    harness::InputScript click;
    click.MoveTo(at.x, at.y).RightClick();
    return RunUntilHandDone(click, hand);
}

bool Choose(harness::PluginShell& run, const std::vector<std::string>& path) {
    MenuHand hand(path);
    const bool closed = RightClickClock(run, hand);
    // The hand's reason is recorded as a non-fatal failure, so the calling test goes on and still
    // gets false.
    if (!hand.Succeeded())
        ADD_FAILURE() << hand.Failure();
    return closed && hand.Succeeded();
}

std::vector<std::string> LogFind(const std::string& logPath, const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& line : harness::LogLines(logPath))
        if (line.find(text) != std::string::npos)
            found.push_back(line);
    return found;
}

int LogIndex(const std::string& logPath, const std::string& text) {
    const std::vector<std::string> lines = harness::LogLines(logPath);
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

std::string StoredValue(const std::string& configPath, const std::string& key) {
    const auto section = harness::ReadSection(configPath, "Tickwell");
    // A missing section and a missing key read the same; a key stored with an empty value gives
    // the empty text instead.
    if (!section || section->count(key) == 0)
        return "(none)";
    return section->at(key);
}

} // namespace menutest
