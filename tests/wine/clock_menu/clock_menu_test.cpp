// The clock's context menu under the user's own mouse: what it shows, read back from the open
// menu, and what its items do to the configuration file, the shell and the alarms.
#include <gtest/gtest.h>

#include "calendar_rig.h"
#include "import_patch.h"
#include "menu_rig.h"

namespace menutest {
namespace {

using Lines = std::vector<std::string>;

// Drives the clock's context menu with real mouse input and checks both its contents and the
// effects of its items. Opened reads the menu without choosing anything, while Choose follows a
// path of captions to one item; the results are then looked for in the configuration file, the
// host's counters and log, the tray or the captured sound. Effects that may arrive later are
// awaited by pumping messages up to a time limit. This list fills alarm slots 0 and 3 and leaves
// the others empty, so named, unnamed and unset alarms all appear in one menu.
const std::vector<std::string> kTwoAlarms = {"Alarm 0 Time (24H Format)=07:30",
                                             "Message 0=Подъём",
                                             "Play Alarm 0=1",
                                             "Alarm 3 Time (24H Format)=23:15",
                                             "Message 3=",
                                             "Play Alarm 3=0",
                                             "Say24H=1",
                                             "Play Chimes=0",
                                             "Say Time=0"};

// The empty path makes the hand read the open menu and pick nothing. Failures are recorded with
// EXPECT, so the caller still gets whatever lines were seen and its own comparison fails as well.
Lines Opened(harness::PluginShell& run) {
    MenuHand hand({});
    EXPECT_TRUE(RightClickClock(run, hand));
    EXPECT_TRUE(hand.Succeeded()) << hand.Failure();
    return hand.Seen();
}

// The whole line must match, with its indentation, id and marks. "  0420 Никогда" is therefore not
// found while the item reads "  0420 Никогда (check)", which lets a test prove that a tick is
// gone.
bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Whether an alarm rings is judged by the presence of its tray icon; the rectangle is needed for
// the call only and is dropped.
bool BellShown(harness::PluginShell& run) {
    RECT cell;
    return shell::TrayIconRect(run.Shell(), run.Clock(), kBellTrayId, &cell);
}

TEST(ClockMenu, ARightClickOpensTheMenuBuiltFromTheState) {
    MenuRun run(kTwoAlarms);
    ASSERT_NE(run.StartWithInfo(), nullptr);
    // Each nesting level indents by two spaces, ">" marks a submenu and "--" a separator. Alarm
    // ids are a base plus the slot: slot 3 is 040C + 3 = 040F in the switch list, 0434 + 3 = 0437
    // under delete and 0416 + 3 = 0419 in the settings list. Slots without a time are missing from
    // the first two lists. A slot with a time but no message is captioned by its time.
    const Lines expected = {
        "040A Произнести время... (default)",
        "0403 Настроить дату и время",
        "--",
        "> Сигнал звучит...",
        "  0420 Никогда (check)",
        "  0421 Каждый час",
        "  0422 Количество часов",
        "> Произнести время...",
        "  0423 Только по запросу (check)",
        "  0424 Каждый час",
        "  0425 Каждые полчаса",
        "  0426 Каждые 20 Минут",
        "  0427 Каждые четверть часа",
        "  0428 Каждые 10 Минут",
        "  0429 Каждые 5 Минут",
        "  --",
        "  0404 Формат 24 часа (check)",
        "> Выбрать Языки...",
        "  0471 ENGLISH (check)",
        "  0491 UKRAINIAN",
        "--",
        "040C 07:30: Подъём (check)",
        "040F Будильник в 23:15",
        "> Настройка будильников......",
        "  > Удалить...",
        "    0434 07:30: Подъём",
        "    0437 Будильник в 23:15",
        "  --",
        "  0416 07:30: Подъём",
        "  0417 Будильник 1",
        "  0418 Будильник 2",
        "  0419 Будильник в 23:15",
        "  041A Будильник 4",
        "  041B Будильник 5",
        "  041C Будильник 6",
        "  041D Будильник 7",
        "  041E Будильник 8",
        "  041F Будильник 9",
        "0402 Проверить будильник...",
        "--",
        "0401 Настройка плагина",
    };
    EXPECT_EQ(Opened(run), expected);
}

TEST(ClockMenu, AListChoiceIsWrittenAtOnceAndTickedTheNextTime) {
    const struct {
        std::vector<std::string> path;
        const char* key;
        const char* value;
        const char* ticked;
        const char* untickedNow;
    } cases[] = {
        {{"Сигнал звучит...", "Каждый час"},
         "Play Chimes",
         "1",
         "  0421 Каждый час (check)",
         "  0420 Никогда"},
        {{"Произнести время...", "Каждые 5 Минут"},
         "Say Time",
         "6",
         "  0429 Каждые 5 Минут (check)",
         "  0423 Только по запросу"},
    };
    // Every case gets a run of its own, so the earlier choice can't affect the later one. The
    // stored value is the item's offset in its list: 0421 - 0420 gives 1 and 0429 - 0423 gives 6.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        MenuRun run;
        ASSERT_NE(run.StartClock(), nullptr);
        ASSERT_TRUE(Choose(run, c.path));
        EXPECT_TRUE(
            harness::PumpUntil([&] { return StoredValue(run.configPath, c.key) == c.value; }, 3000))
            << StoredValue(run.configPath, c.key);
        // Opening the menu again shows that it is rebuilt from the new state, with the tick moved
        // and not merely added.
        const Lines again = Opened(run);
        EXPECT_TRUE(Has(again, c.ticked));
        EXPECT_TRUE(Has(again, c.untickedNow));
    }
}

// The item's caption follows the calendar's state, so finding the second caption already depends
// on the first choice having worked.
TEST(ClockMenu, TheCalendarItemShowsAndHidesTheCalendarOfTheClickMode) {
    caltest::CalendarRun run(2, {"Tray Icon=1"});
    ASSERT_TRUE(run.StartBoth());
    HWND calendar = run.Calendar();
    ASSERT_FALSE(caltest::Visible(calendar));
    ASSERT_TRUE(Choose(run, {"Показать Календарь"}));
    EXPECT_TRUE(harness::PumpUntil([&] { return caltest::Visible(calendar); }, 3000));
    ASSERT_TRUE(Choose(run, {"Скрыть Календарь"}));
    EXPECT_TRUE(harness::PumpUntil([&] { return !caltest::Visible(calendar); }, 3000));
}

TEST(ClockMenu, TheTwentyFourHourItemFlipsSay24H) {
    MenuRun run({"Say24H=1"});
    ASSERT_NE(run.StartClock(), nullptr);
    // The run starts with the switch at 1, so the first choice must store 0 and the second must
    // bring 1 back.
    for (bool expected : {false, true}) {
        ASSERT_TRUE(Choose(run, {"Произнести время...", "Формат 24 часа"}));
        EXPECT_TRUE(harness::PumpUntil(
            [&] { return harness::ReadSwitch(run.configPath, "Say24H") == expected; }, 3000))
            << expected;
    }
}

TEST(ClockMenu, DeleteEmptiesTheAlarmInTheFile) {
    MenuRun run(kTwoAlarms);
    ASSERT_NE(run.StartClock(), nullptr);
    ASSERT_TRUE(Choose(run, {"Настройка будильников......", "Удалить...", "07:30: Подъём"}));
    EXPECT_TRUE(harness::PumpUntil(
        [&] { return StoredValue(run.configPath, "Alarm 0 Time (24H Format)").empty(); }, 3000))
        << StoredValue(run.configPath, "Alarm 0 Time (24H Format)");
    // The message has to go along with the time, or the next alarm put in this slot would inherit
    // the old text.
    EXPECT_EQ(StoredValue(run.configPath, "Message 0"), "");
    // The other alarm keeps its slot; deleting slot 0 doesn't shift later alarms down.
    EXPECT_EQ(StoredValue(run.configPath, "Alarm 3 Time (24H Format)"), "23:15");
    const Lines after = Opened(run);
    EXPECT_FALSE(Has(after, "040C 07:30: Подъём (check)"));
    // An emptied slot stays in the settings list under its number, since it has neither a time nor
    // a message to show.
    EXPECT_TRUE(Has(after, "  0416 Будильник 0"));
}

TEST(ClockMenu, DateAndTimeReachesTheShell) {
    MenuRun run;
    ASSERT_NE(run.StartClock(), nullptr);
    ASSERT_TRUE(Choose(run, {"Настроить дату и время"}));
    // The shell's own dialog, where the system has none, is cancelled by the run's watcher.
    EXPECT_TRUE(harness::PumpUntil([&] { return run.Counters().dateTimeRequests == 1; }, 5000));
    // The counter shows that the request arrived, and the log shows that it was logged exactly
    // once.
    EXPECT_EQ(LogFind(run.logPath, "host HOST_DATE_TIME buffer=").size(), 1u);
}

TEST(ClockMenu, PluginSettingsSendsASlashAndThePluginsIdentifier) {
    MenuRun run;
    ASSERT_NE(run.StartClock(), nullptr);
    const tw::HostPluginRecord* record = shell::GetPluginRecord(run.Shell());
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->identifier, nullptr);
    // The expected text is built from the identifier in the shell's own record, so the test
    // doesn't depend on how that identifier is spelled.
    const std::string text = std::string("/") + record->identifier;
    ASSERT_TRUE(Choose(run, {"Настройка плагина"}));
    EXPECT_TRUE(harness::PumpUntil([&] { return run.Counters().settingsRequests == 1; }, 5000));
    EXPECT_EQ(run.Counters().lastSettingsText, text);
    EXPECT_EQ(LogFind(run.logPath, "host HOST_OPEN_SETTINGS text=\"" + text + "\"").size(), 1u);
    // The shell opens its settings window at the plugin's pages (which the run's watcher then
    // closes, as it answers every dialog).
    EXPECT_EQ(LogFind(run.logPath, "-> the settings window").size(), 1u);
}

// What the plugin asks of TrackPopupMenuEx: Wine places a menu without looking at the
// rectangle to keep clear of, so it is read where the plugin hands it over.
struct TrackSpy {
    // The hook stores the genuine function here before a menu opens; Track forwards to it, so the
    // menu still works as usual.
    static inline decltype(&TrackPopupMenuEx) real = nullptr;
    static inline UINT flags = 0, size = 0;
    static inline RECT excluded{};
    static BOOL WINAPI Track(HMENU menu, UINT f, int x, int y, HWND owner, LPTPMPARAMS params) {
        flags = f;
        // A call without parameters leaves size and excluded as the previous call set them, so
        // they describe the latest call that passed some.
        if (params != nullptr) {
            size = params->cbSize;
            excluded = params->rcExclude;
        }
        return real(menu, f, x, y, owner, params);
    }
};

// Declared ahead of the patch and the run, this is destroyed after them, which keeps the module
// loaded while they still use it. The destructor also runs when a failed ASSERT leaves the test
// early.
struct LoadedTickwell {
    HMODULE module = LoadLibraryA(harness::TickwellPath().c_str());
    ~LoadedTickwell() { FreeLibrary(module); }
};

TEST(ClockMenu, TheTrayIconsRightPressOpensTheSameMenuBetweenTheModalNotifications) {
    LoadedTickwell tickwell;
    ASSERT_NE(tickwell.module, nullptr);
    harness::ImportPatch patch(tickwell.module);
    // The hook goes in before the run starts. Both menus pass through it, and the values checked
    // below are those of the later one, from the tray.
    ASSERT_EQ(patch.Hook("user32.dll", "TrackPopupMenuEx", &TrackSpy::Track, TrackSpy::real), 1);
    MenuRun run(kTwoAlarms);
    ASSERT_NE(run.StartWithInfo(), nullptr);
    const Lines fromClock = Opened(run);
    size_t beginsWhileOpen = 0, endsWhileOpen = 0;
    // The callback counts log lines while the menu is still open, which is the only moment that
    // can show a begin without its end.
    MenuHand hand({}, [&] {
        beginsWhileOpen = LogFind(run.logPath, "host HOST_MODAL_BEGIN").size();
        endsWhileOpen = LogFind(run.logPath, "host HOST_MODAL_END").size();
    });
    ASSERT_TRUE(RightPressTrayIcon(run, hand));
    ASSERT_TRUE(hand.Succeeded()) << hand.Failure();
    EXPECT_EQ(hand.Seen(), fromClock);
    // Chosen with either button, clear of the taskbar it was opened from.
    RECT taskbar{};
    GetWindowRect(shell::TaskbarWindow(run.Shell()), &taskbar);
    EXPECT_EQ(TrackSpy::flags, static_cast<UINT>(TPM_RIGHTBUTTON));
    // The size is 4 bytes for cbSize plus 16 for the rectangle.
    EXPECT_EQ(TrackSpy::size, 20u);
    EXPECT_TRUE(EqualRect(&TrackSpy::excluded, &taskbar));
    EXPECT_EQ(beginsWhileOpen, 1u);
    EXPECT_EQ(endsWhileOpen, 0u);
    EXPECT_EQ(LogFind(run.logPath, "host HOST_MODAL_END depth=0").size(), 1u);
    EXPECT_LT(LogIndex(run.logPath, "host HOST_MODAL_BEGIN depth=1"),
              LogIndex(run.logPath, "host HOST_MODAL_END depth=0"));
}

TEST(ClockMenu, AnAlarmSwitchedOnFromTheMenuRingsAtItsMinute) {
    const std::string minute = ThisMinute();
    // "AlarmPlaying": the stop before rang, so this minute is not kept quiet.
    MenuRun run({"Alarm 0 Time (24H Format)=" + minute, "Play Alarm 0=0", "AlarmPlaying=1"});
    ASSERT_NE(run.StartClock(), nullptr);
    // The pause covers at least one tick within the alarm's own minute, showing that a
    // switched-off alarm stays silent even when its time matches.
    harness::PumpFor(1500);
    ASSERT_FALSE(BellShown(run));
    // The alarm has no message, so the menu captions it by its time.
    ASSERT_TRUE(Choose(run, {"Будильник в " + minute}));
    EXPECT_EQ(harness::ReadSwitch(run.configPath, "Play Alarm 0"), true);
    EXPECT_TRUE(harness::PumpUntil([&] { return BellShown(run); }, 5000)) << "no ring";
}

TEST(ClockMenu, SayingTheTimeWhileAnAlarmRingsSilencesItAndSaysNothing) {
    const std::string minute = ThisMinute();
    MenuRun run({"Alarm 0 Time (24H Format)=" + minute, "Play Alarm 0=1", "AlarmPlaying=1"});
    ASSERT_NE(run.StartClock(), nullptr);
    // The alarm must be ringing before the menu is used, because the same item speaks the time
    // when nothing rings.
    ASSERT_TRUE(harness::PumpUntil([&] { return BellShown(run); }, 5000)) << "no ring";
    // The ring's sound has opened the device: what comes after would be speech.
    ASSERT_TRUE(harness::PumpUntil([] { return !harness::ListCaptures().empty(); }, 5000));
    harness::ClearCaptures();
    // In the full menu this caption belongs to both the command 040A and a submenu; the path of a
    // single name is meant for the command.
    ASSERT_TRUE(Choose(run, {"Произнести время..."}));
    EXPECT_TRUE(harness::PumpUntil([&] { return !BellShown(run); }, 3000)) << "still ringing";
    // What the ring itself left on the device goes; a phrase said now would go on for seconds.
    harness::PumpFor(300);
    // Clearing a second time, after the ring has stopped, leaves the next 1500 ms to show new
    // sound only.
    harness::ClearCaptures();
    harness::PumpFor(1500);
    EXPECT_TRUE(harness::ListCaptures().empty()) << "something was said";
}

// A command from the tray menu keeps "Stay Visible" as it was: the calendar that shows while the
// mouse is over the clock and was set to stay visible still stays.
TEST(ClockMenu, ACommandFromTheTrayMenuKeepsStayVisible) {
    caltest::CalendarRun run(1, {"Stay Visible=1", "Tray Icon=1", "Play Chimes=0"});
    ASSERT_TRUE(run.StartBoth());
    HWND calendar = run.Calendar();
    ASSERT_TRUE(caltest::Visible(calendar));
    MenuHand hand({"Сигнал звучит...", "Каждый час"});
    ASSERT_TRUE(RightPressTrayIcon(run, hand));
    ASSERT_TRUE(hand.Succeeded()) << hand.Failure();
    // The stored value proves that the command was carried out, so the visibility check below
    // really comes after it.
    ASSERT_TRUE(harness::PumpUntil(
        [&] { return StoredValue(run.configPath, "Play Chimes") == "1"; }, 3000));
    clocktest::ParkCursor();
    harness::PumpFor(1500); // a tick or two with the cursor over neither window
    EXPECT_TRUE(caltest::Visible(calendar));
}

// The new pack loads on its thread and says the time.
TEST(ClockMenu, AChosenLanguageIsWrittenLoadedAndSaysTheTime) {
    MenuRun run;
    ASSERT_NE(run.StartWithInfo(), nullptr);
    // Sound captured before the choice would satisfy the wait below without the new voice having
    // spoken.
    harness::ClearCaptures();
    ASSERT_TRUE(Choose(run, {"Выбрать Языки...", "UKRAINIAN"}));
    // The choice is read from the file straight away, before the wait for speech, so storing it
    // doesn't depend on the pack having finished loading.
    EXPECT_EQ(StoredValue(run.configPath, "Voice Language"), std::to_string(kUkrainian));
    EXPECT_TRUE(harness::WaitCapturesSettled(1, 15000)) << "the new voice said nothing";
    const Lines after = Opened(run);
    EXPECT_TRUE(Has(after, "  0491 UKRAINIAN (check)"));
}

} // namespace
} // namespace menutest
