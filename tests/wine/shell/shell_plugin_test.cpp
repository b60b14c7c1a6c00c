// A plugin DLL loaded, started, stopped and unloaded by the shell, and its
// message boxes logged and, in a timed run, answered.
#include <cstring>

#include "shell_test_support.h"

namespace {

using shelltest::FakePlugin;
using shelltest::LogFind;
using shelltest::OptionsIn;
using shelltest::ShellScope;

// Takes a test plugin through its whole life in the shell and checks both sides: what the plugin
// recorded in its state, and what the shell counted and logged. LoadPlugin runs the plugin's start
// and UnloadPlugin its end, so the checks follow each call directly; tray clicks and tips need
// messages pumped first. Each test holds the plugin module itself through FakePlugin, so switches
// are set before the load and the state stays readable after the unload. The message box tests run
// with the plugin loaded, because that is when the shell logs its boxes.
TEST(ShellPlugin, StartsStopsAndUnloads) {
    harness::TempDir dir;
    auto options = OptionsIn(dir);
    ShellScope shell(options);
    ASSERT_NE(shell.get(), nullptr);
    FakePlugin fake;
    ASSERT_TRUE(fake.Loaded());
    FakePluginState& state = fake.State();

    ASSERT_TRUE(shell::LoadPlugin(shell, FakePlugin::Path()));
    EXPECT_EQ(shell::PluginCount(shell), 1);
    EXPECT_EQ(state.initCalls, 1);
    // The plugin's copy of HostInfo is the shell's, with its own record.
    const tw::HostInfo* info = shell::GetHostInfo(shell);
    // Compared byte for byte, pluginEntry included, so the shell must not change its HostInfo
    // after the plugin has copied it.
    EXPECT_EQ(std::memcmp(&state.hostInfo, info, sizeof *info), 0);
    tw::HostPluginRecord* record = shell::GetPluginRecord(shell);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(info->pluginEntry, record);
    EXPECT_STREQ(record->identifier, "FakePlugin");
    EXPECT_EQ(record->window, state.window);

    // What it did at its start: docked at the far end, a tray icon, the
    // full-screen query and a modal pair.
    const RECT dock = shell::DockArea(shell);
    // Placed when the dock call returned; moved along when the tray grew.
    EXPECT_EQ(state.placed.right - state.placed.left, 60);
    // Only the size of the first placement is compared. The tray icon added later narrows the dock
    // area and moves the window, so its position is checked against the present dock area below.
    EXPECT_EQ(state.placed.bottom - state.placed.top, 30);
    EXPECT_TRUE(shelltest::SameRect(shelltest::WindowRect(state.window),
                                    {dock.right - 60, dock.top, dock.right, dock.bottom}));
    EXPECT_EQ(state.fullscreen, 0);
    EXPECT_NE(state.trayAccepted, 0);
    // A reference, not a copy: the same name shows the tray count back at 0 after the unload.
    const shell::ShellCounters& counters = shell::GetCounters(shell);
    EXPECT_EQ(counters.dockRequests, 1);
    EXPECT_EQ(counters.fullscreenQueries, 1);
    EXPECT_EQ(counters.modalBegin, 1);
    EXPECT_EQ(counters.modalEnd, 1);
    EXPECT_EQ(counters.trayIcons, 1);

    const tw::PluginInfo* pluginInfo = shell::QueryPluginInfo(shell);
    ASSERT_NE(pluginInfo, nullptr);
    EXPECT_STREQ(pluginInfo->name, "FakePlugin");
    EXPECT_EQ(state.infoCalls, 1);

    // A click on its icon reaches its window.
    ASSERT_TRUE(shell::PostTrayMouse(shell, state.window, kFakeTrayId, WM_LBUTTONDOWN));
    // The click was only posted, so the plugin's window sees it once messages are pumped.
    ASSERT_TRUE(harness::PumpUntil([&] { return state.trayMessages > 0; }, 5000));
    EXPECT_EQ(state.lastTrayWParam, kFakeTrayId);
    EXPECT_EQ(state.lastTrayLParam, WM_LBUTTONDOWN);

    // Taken before the unload, so the check afterwards tests the handle the plugin used while it
    // ran.
    const HWND window = state.window;
    shell::UnloadPlugin(shell);
    EXPECT_EQ(state.doneCalls, 1);
    EXPECT_EQ(shell::PluginCount(shell), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(counters.trayIcons, 0);
    EXPECT_EQ(shell::GetPluginRecord(shell), nullptr);

    // The log tells the whole story in order.
    const char* const story[] = {
        "plugin load \"",
        "plugin FakePlugin call InitGlobalModule",
        "host HOST_DOCK_ITEM",
        "host HOST_QUERY_FULLSCREEN -> 0",
        "host HOST_MODAL_BEGIN depth=1",
        "host HOST_MODAL_END depth=0",
        "tray add id=1",
        "plugin FakePlugin return InitGlobalModule",
        "plugin FakePlugin return GetPluginInfo -> size=24 name=\"FakePlugin\" "
        "section=\"FakePlugin\" rows=0",
        "tray mouse WM_LBUTTONDOWN on id=1",
        "plugin FakePlugin call DoneModule",
        "tray delete id=1",
        "plugin FakePlugin return DoneModule",
        "plugin FakePlugin unloaded",
    };
    const auto lines = shelltest::LogLines(options.logPath);
    size_t at = 0;
    for (const char* step : story) {
        // Lines between two steps are skipped. The search never goes back, so a step logged too
        // early is not found and runs to the end of the log.
        while (at < lines.size() && lines[at].find(step) == std::string::npos) {
            ++at;
        }
        ASSERT_LT(at, lines.size()) << "not in the log, or out of order: " << step;
    }
    EXPECT_EQ(LogFind(options.logPath, "tip=\"Тестовый плагин\"").size(), 2u);
}

TEST(ShellPlugin, LoadsAndUnloadsManyTimesInOneProcess) {
    harness::TempDir dir;
    ShellScope shell(OptionsIn(dir));
    ASSERT_NE(shell.get(), nullptr);
    FakePlugin fake;
    ASSERT_TRUE(fake.Loaded());
    // Rounds count from 1, so round equals the number of starts so far. The calls add up because
    // fake keeps the module, and with it the counters, in memory between rounds.
    for (int round = 1; round <= 5; ++round) {
        ASSERT_TRUE(shell::LoadPlugin(shell, FakePlugin::Path())) << "round " << round;
        EXPECT_EQ(shell::GetCounters(shell).trayIcons, 1);
        // Gives messages posted during the start a chance to be handled before the plugin goes.
        harness::PumpFor(20);
        shell::UnloadPlugin(shell);
        EXPECT_EQ(fake.State().initCalls, round);
        EXPECT_EQ(fake.State().doneCalls, round);
        EXPECT_EQ(shell::GetCounters(shell).trayIcons, 0);
    }
}

TEST(ShellPlugin, ANameIsLookedUpInThePluginsFolder) {
    harness::TempDir dir;
    auto options = OptionsIn(dir);
    // The copy is the same DLL under another name. Its identifier then becomes "Chimes", so it
    // comes from the file name and not from anything inside the plugin.
    ASSERT_TRUE(CopyFileA(FakePlugin::Path().c_str(), (options.pluginsDir + "\\Chimes.dll").c_str(),
                          FALSE));
    ShellScope shell(options);
    ASSERT_NE(shell.get(), nullptr);
    // A bare name without a folder, unlike the full path from FakePlugin::Path() in the other
    // tests.
    ASSERT_TRUE(shell::LoadPlugin(shell, "Chimes.dll"));
    EXPECT_STREQ(shell::GetPluginRecord(shell)->identifier, "Chimes");
    shell::UnloadPlugin(shell);
}

TEST(ShellPlugin, WhatIsNotAPluginIsNotLoaded) {
    harness::TempDir dir;
    auto options = OptionsIn(dir);
    ShellScope shell(options);
    ASSERT_NE(shell.get(), nullptr);
    EXPECT_FALSE(shell::LoadPlugin(shell, "Missing.dll"));
    // This DLL exists, but it lacks the two functions a plugin must export. It is refused for
    // another reason than the missing file, and each reason has its own log line.
    EXPECT_FALSE(shell::LoadPlugin(shell, shelltest::BinFile("drawpng.dll")));
    EXPECT_EQ(shell::PluginCount(shell), 0);
    EXPECT_EQ(LogFind(options.logPath, "plugin load failed: error").size(), 1u);
    EXPECT_EQ(LogFind(options.logPath, "exports no InitGlobalModule and DoneModule").size(), 1u);

    // The same plugin twice would be started twice.
    FakePlugin fake;
    ASSERT_TRUE(shell::LoadPlugin(shell, FakePlugin::Path()));
    EXPECT_FALSE(shell::LoadPlugin(shell, FakePlugin::Path()));
    // Still 1: the second load is refused before the plugin is called.
    EXPECT_EQ(fake.State().initCalls, 1);
    EXPECT_EQ(LogFind(options.logPath, "FakePlugin is already loaded").size(), 1u);
    shell::UnloadPlugin(shell);
}

TEST(ShellPlugin, WindowsAPluginLeavesAreDestroyedBeforeItsUnload) {
    harness::TempDir dir;
    auto options = OptionsIn(dir);
    ShellScope shell(options);
    ASSERT_NE(shell.get(), nullptr);
    FakePlugin fake;
    // Has to be set before the load or at least before the unload; here the module is already in
    // memory through fake, so the shell's plugin sees the switch.
    fake.State().leaveWindow = true;
    ASSERT_TRUE(shell::LoadPlugin(shell, FakePlugin::Path()));
    const HWND window = fake.State().window;
    shell::UnloadPlugin(shell);
    // The window must go before the module does: its procedure lies in the plugin's code, and a
    // message after a real unload would call into memory that is gone.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(LogFind(options.logPath, "left window").size(), 1u);
    EXPECT_EQ(LogFind(options.logPath, "left class \"FakePluginWindow\" registered").size(), 1u);
    // Its class went too, so it starts again.
    fake.State().leaveWindow = false;
    ASSERT_TRUE(shell::LoadPlugin(shell, FakePlugin::Path()));
    EXPECT_TRUE(IsWindow(fake.State().window));
    shell::UnloadPlugin(shell);
}

TEST(ShellPlugin, InATimedRunAMessageBoxNobodyAnswersGetsItsDefaultButton) {
    harness::TempDir dir;
    auto options = OptionsIn(dir);
    // A run time makes this a timed run. 60 s is far more than the 2 s after which an unanswered
    // box gets its answer, so the run does not end first.
    options.seconds = 60;
    ShellScope shell(options);
    ASSERT_NE(shell.get(), nullptr);
    FakePlugin fake;
    // With nothing docked, the middle of the dock area shows the bare taskbar, whose colour is
    // checked at the end.
    fake.State().dock = false;
    ASSERT_TRUE(shell::LoadPlugin(shell, FakePlugin::Path()));
    // The hardest case for the screen afterwards: the mouse on the tray icon,
    // its tip showing.
    RECT cell;
    ASSERT_TRUE(shell::TrayIconRect(shell, fake.State().window, kFakeTrayId, &cell));
    // The middle of the icon's cell: for left 1000 and right 1024 that is 1012.
    SetCursorPos((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    EXPECT_TRUE(harness::PumpUntil(
        [&] { return IsWindowVisible(shell::TipWindow(shell)) != FALSE; }, 5000));
    // Returns only when the box is closed. The default is the second button, No, so IDNO cannot
    // come from simply pressing the first one.
    const int answer = fake.ShowMessageBox("Будильник не найден.\r\nИзвините!", "FakePlugin",
                                           MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TOPMOST);
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(shell::GetCounters(shell).messageBoxes, 1);
    const auto shown = LogFind(options.logPath, "msgbox show");
    ASSERT_EQ(shown.size(), 1u);
    // The style is the sum of its flags: 0x4 for MB_YESNO, 0x20 for the icon, 0x100 for the second
    // button as default and 0x40000 for topmost give 0x00040124. The line break in the text is
    // logged escaped, which keeps the entry on one line.
    EXPECT_NE(shown[0].find("from=plugin caption=\"FakePlugin\" text=\"Будильник не "
                            "найден.\\r\\nИзвините!\" style=0x00040124 "
                            "(MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2|MB_TOPMOST)"),
              std::string::npos)
        << shown[0];
    const auto answered = LogFind(options.logPath, "msgbox answer");
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_NE(
        answered[0].find("-> IDNO: nobody answered within 2 s, the default button was pressed"),
        std::string::npos)
        << answered[0];
    // The box has gone: the taskbar is still on the screen.
    const RECT dock = shell::DockArea(shell);
    const POINT middle = {(dock.left + dock.right) / 2, (dock.top + dock.bottom) / 2};
    // Waits for the colour instead of reading it once, since the screen may be repainted a little
    // after the box has closed.
    EXPECT_TRUE(harness::WaitForPixel(middle.x, middle.y, RGB(0x1F, 0x23, 0x2A), 0, 5000))
        << harness::ColorText(harness::ScreenPixel(middle.x, middle.y));
    shell::UnloadPlugin(shell);
}

TEST(ShellPlugin, AMessageBoxTheUserAnswersIsLoggedWithTheAnswer) {
    harness::TempDir dir;
    auto options = OptionsIn(dir);
    ShellScope shell(options);
    ASSERT_NE(shell.get(), nullptr);
    FakePlugin fake;
    fake.State().dock = false;
    ASSERT_TRUE(shell::LoadPlugin(shell, FakePlugin::Path()));
    // Must exist before the box is shown, because ShowMessageBox blocks until somebody presses a
    // button.
    harness::DialogWatcher watcher({harness::Press(IDYES)});
    // Yes is also the default button here, so the log line below, "by the user", is what tells
    // this press from an automatic answer.
    EXPECT_EQ(fake.ShowMessageBox("Удалить?", "FakePlugin", MB_YESNO), IDYES);
    const auto seen = watcher.WaitFor(1, 5000);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "FakePlugin");
    EXPECT_EQ(LogFind(options.logPath, "msgbox answer caption=\"FakePlugin\" -> IDYES by the user")
                  .size(),
              1u);
    // Once unloaded, the plugin's boxes are its own again: the shell logs none.
    shell::UnloadPlugin(shell);
}

} // namespace
