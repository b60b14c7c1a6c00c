/*
 * Checks the clock's right-click menu as a whole: each case fills a snapshot of the program's
 * state, builds the menu from it and compares the result, flattened to text lines, with the
 * expected lines. Small helpers produce the expected blocks, and operator+ joins them in menu
 * order, so a missing, extra or misplaced item fails the case. The later tests check which voice
 * packs are found on disk and how a command id is turned back into a kind and an index. The ids
 * expected in the menu and those decoded at the end share the same ranges.
 */
#include "clock/clock_menu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "fakes/fake_files.h"

namespace tw {
namespace {

using Lines = std::vector<std::string>;

// One line per item, submenus indented under their entry ("> text"): id,
// text and marks; "--" for a separator.
void Describe(const MenuTree& menu, const std::string& indent, Lines& lines) {
    for (const MenuItem& item : menu) {
        if (item.separator) {
            lines.push_back(indent + "--");
            continue;
        }
        std::string line = indent;
        // An entry with a submenu is printed without its id, so the id of such an entry is not
        // compared.
        if (!item.submenu.empty()) {
            line += "> " + item.text;
        } else {
            char id[16];
            std::snprintf(id, sizeof id, "%04X ", item.id);
            line += id + item.text;
        }
        // The marks are added in a fixed order, because the lines are compared as whole strings.
        if (item.checked)
            line += " (check)";
        if (item.isDefault)
            line += " (default)";
        if (item.greyed)
            line += " (grey)";
        lines.push_back(line);
        // For an item without a submenu this adds nothing, which ends the recursion.
        Describe(item.submenu, indent + "  ", lines);
    }
}

Lines Describe(const MenuTree& menu) {
    Lines lines;
    Describe(menu, "", lines);
    return lines;
}

// Takes the left side by value, so a chain of blocks extends a copy and leaves shared lists such
// as kTail unchanged.
Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The ticked argument is the expected playChimes value: 2 ticks id 0422.
Lines Chimes(int ticked) {
    const char* texts[] = {"0420 Никогда", "0421 Каждый час", "0422 Количество часов"};
    Lines lines = {"> Сигнал звучит..."};
    for (int i = 0; i < 3; ++i)
        lines.push_back(std::string("  ") + texts[i] + (i == ticked ? " (check)" : ""));
    return lines;
}

// One interval is ticked, counted from id 0423, so a sayTime of 3 ticks 0426. The 24-hour item
// below the separator has a tick of its own, independent of the interval.
Lines SayTime(int ticked, bool say24H) {
    const char* texts[] = {"0423 Только по запросу",    "0424 Каждый час",
                           "0425 Каждые полчаса",       "0426 Каждые 20 Минут",
                           "0427 Каждые четверть часа", "0428 Каждые 10 Минут",
                           "0429 Каждые 5 Минут"};
    Lines lines = {"> Произнести время..."};
    for (int i = 0; i < 7; ++i)
        lines.push_back(std::string("  ") + texts[i] + (i == ticked ? " (check)" : ""));
    lines.push_back("  --");
    lines.push_back(std::string("  0404 Формат 24 часа") + (say24H ? " (check)" : ""));
    return lines;
}

// The alarm setup submenu: "Удалить..." with these items when there are any,
// then the ten setup items with their default texts unless given.
Lines AlarmSetupBlock(const Lines& deleteItems, std::vector<std::pair<int, std::string>> texts = {},
                      bool greyed = false) {
    // Only the entry itself is expected grey; the items inside it stay complete and unmarked.
    Lines lines = {std::string("> Настройка будильников......") + (greyed ? " (grey)" : "")};
    // With nothing to delete, both the submenu and the separator after it are left out.
    if (!deleteItems.empty()) {
        lines.push_back("  > Удалить...");
        for (const std::string& item : deleteItems)
            lines.push_back("    " + item);
        lines.push_back("  --");
    }
    for (int i = 0; i < 10; ++i) {
        std::string text = "Будильник " + std::to_string(i);
        for (const auto& [n, given] : texts)
            if (n == i)
                text = given;
        char id[16];
        // Alarm n has setup id 0416 + n, so alarm 9 gets 041F.
        std::snprintf(id, sizeof id, "%04X ", 0x0416 + i);
        // The brackets matter: id + text makes a std::string first, while two character arrays
        // cannot be added.
        lines.push_back("  " + (id + text));
    }
    return lines;
}

const Lines kTail = {"--", "0401 Настройка плагина"};

void SetAlarm(ClockMenuSnapshot& s, int n, std::string time, std::string message,
              bool enabled = true) {
    Alarm& alarm = s.alarms[n];
    // Has to be read before the time is moved away below. The flag is an input of the snapshot, so
    // a case may set it again after this call, as for an alarm whose time is already taken.
    alarm.unusable = time.empty();
    alarm.enabled = enabled;
    alarm.timeText = std::move(time);
    alarm.messageText = std::move(message);
}

void Voice(ClockMenuSnapshot& s) {
    s.voiceLoaded = true;
    // Equal values keep the voice information item out of the menu. A case that expects the item
    // changes one of the two or holds Shift.
    s.voiceLanguage = s.langCache = 36;
}

// The state each case starts from: one installed language, number 36, and no voice loaded. The
// first case shows that an installed language alone brings up no language submenu.
ClockMenuSnapshot Plain() {
    ClockMenuSnapshot s;
    for (int i = 0; i < kVoiceLanguageCount; ++i)
        s.languageNames[i] = kVoiceLanguageLower[i];
    s.installed.installed[36] = true;
    s.languageNames[36] = "RUSSIAN"; // its pack was seen
    return s;
}

TEST(BuildClockMenu, ItemsForEachState) {
    const std::string seventy(70, 'x');
    const std::string sixtyFour(64, 'x');
    // Language n has id 0464 + n in hexadecimal: 36 is 0x24, which gives 0488.
    const Lines russianOnly = {"> Выбрать Языки...", "  0488 RUSSIAN (check)"};
    // The set function receives a fresh Plain() snapshot and changes only what its case is about.
    struct Case {
        const char* what;
        std::function<void(ClockMenuSnapshot&)> set;
        Lines expected;
    } cases[] = {
        {"no voice, no usable alarm, no click calendar: the minimal menu",
         [](ClockMenuSnapshot& s) { s.showCalendar = 1; },
         Lines{"0403 Настроить дату и время", "--"} + Chimes(0) + AlarmSetupBlock({}) + kTail},
        {"an alarm without message reads as its time, one of 70 characters is cut to 64",
         [&](ClockMenuSnapshot& s) {
             // The same alarm has three ids: alarm 2 is 040E to enable, 0418 to set up and 0436 to
             // delete.
             SetAlarm(s, 2, "07:30", "");
             // A disabled alarm keeps its item and only loses the tick. The cut applies to the
             // message alone: the time and colon come on top of the 64 characters.
             SetAlarm(s, 5, "12:00", seventy, false);
         },
         Lines{"0403 Настроить дату и время", "--"} + Chimes(0) +
             Lines{"040E Будильник в 07:30 (check)", "0411 12:00: " + sixtyFour} +
             AlarmSetupBlock({"0436 Будильник в 07:30", "0439 12:00: " + sixtyFour},
                             {{2, "Будильник в 07:30"}, {5, "12:00: " + sixtyFour}}) +
             Lines{"0402 Проверить будильник..."} + kTail},
        {"an alarm with a message but no time is only in the setup submenu",
         [](ClockMenuSnapshot& s) { SetAlarm(s, 3, "", "Обед"); },
         Lines{"0403 Настроить дату и время", "--"} + Chimes(0) + AlarmSetupBlock({}) + kTail},
        {"the setup submenu is greyed while the setup dialog is open",
         [](ClockMenuSnapshot& s) {
             s.alarmSetupOpen = true;
             s.playChimes = 2;
         },
         Lines{"0403 Настроить дату и время", "--"} + Chimes(2) + AlarmSetupBlock({}, {}, true) +
             kTail},
        {"the calendar item in the click mode follows the calendar",
         [](ClockMenuSnapshot& s) {
             s.showCalendar = 2;
             // A visible calendar turns the item's text to hiding; the last case, where it is not
             // visible, expects the text for showing.
             s.calendarVisible = true;
         },
         Lines{"0408 Скрыть Календарь", "0403 Настроить дату и время", "--"} + Chimes(0) +
             AlarmSetupBlock({}) + kTail},
        {"the calendar always shown: no calendar item, whether it stands or not",
         [](ClockMenuSnapshot& s) {
             s.showCalendar = 3;
             s.calendarVisible = true;
         },
         Lines{"0403 Настроить дату и время", "--"} + Chimes(0) + AlarmSetupBlock({}) + kTail},
        {"the calendar always shown but not standing: still no calendar item",
         [](ClockMenuSnapshot& s) {
             s.showCalendar = 3;
             s.calendarVisible = false;
         },
         Lines{"0403 Настроить дату и время", "--"} + Chimes(0) + AlarmSetupBlock({}) + kTail},
        {"a voice with the information of its language closed before: no information item",
         [](ClockMenuSnapshot& s) {
             Voice(s);
             s.sayTime = 3;
             s.say24H = true;
         },
         Lines{"040A Произнести время... (default)", "0403 Настроить дату и время", "--"} +
             Chimes(0) + SayTime(3, true) + russianOnly + AlarmSetupBlock({}) + kTail},
        {"Shift offers the information even when the language equals LangCache",
         [](ClockMenuSnapshot& s) {
             Voice(s);
             s.shiftHeld = true;
         },
         Lines{"040A Произнести время... (default)", "0403 Настроить дату и время", "--"} +
             Chimes(0) + SayTime(0, false) + russianOnly + AlarmSetupBlock({}) +
             Lines{"--", "042D О программе RUSSIAN.talk ..."} + kTail},
        {"the languages: installed packs only, the first letter raised, the current ticked",
         [](ClockMenuSnapshot& s) {
             Voice(s);
             // Now differs from langCache, still 36, so the information item appears without
             // Shift. The submenu raises the first letter to "English", while the information item
             // keeps "english" as stored. The id is 0464 + 13 = 0471.
             s.voiceLanguage = 13;
             s.installed.installed[13] = true; // "english", its pack not yet seen by the host
             s.installed.installed[0] = true;
             s.languageNames[0] = "AFRIKAANS";
         },
         Lines{"040A Произнести время... (default)", "0403 Настроить дату и время", "--"} +
             Chimes(0) + SayTime(0, false) +
             Lines{"> Выбрать Языки...", "  0464 AFRIKAANS", "  0471 English (check)",
                   "  0488 RUSSIAN"} +
             AlarmSetupBlock({}) + Lines{"--", "042D О программе english.talk ..."} + kTail},
        {"everything present, in its order",
         [](ClockMenuSnapshot& s) {
             Voice(s);
             // Differs from voice language 36, which is what brings in the information item at the
             // end.
             s.langCache = 0;
             s.showCalendar = 2;
             s.playChimes = 1;
             s.sayTime = 6;
             SetAlarm(s, 0, "06:45", "Подъём");
             SetAlarm(s, 9, "22:00", "", false);
             // With neither time nor message, alarm 4 shows up only in the setup submenu, under
             // its default text.
             SetAlarm(s, 4, "", "");
             SetAlarm(s, 6, "06:45", "Снова"); // a time taken already: unusable
             // Set after SetAlarm, which has just marked the alarm usable because it has a time.
             // It then has no enable or delete item, but the setup submenu still shows its own
             // text.
             s.alarms[6].unusable = true;
         },
         Lines{"040A Произнести время... (default)", "0408 Показать Календарь",
               "0403 Настроить дату и время", "--"} +
             Chimes(1) + SayTime(6, false) + russianOnly +
             Lines{"--", "040C 06:45: Подъём (check)", "0415 Будильник в 22:00"} +
             AlarmSetupBlock(
                 {"0434 06:45: Подъём", "043D Будильник в 22:00"},
                 {{0, "06:45: Подъём"}, {6, "06:45: Снова"}, {9, "Будильник в 22:00"}}) +
             Lines{"0402 Проверить будильник...", "--", "042D О программе RUSSIAN.talk ..."} +
             kTail},
    };
    for (const Case& c : cases) {
        ClockMenuSnapshot snapshot = Plain();
        c.set(snapshot);
        EXPECT_EQ(Describe(BuildClockMenu(snapshot)), c.expected) << c.what;
    }
}

TEST(BuildClockMenu, InstalledLanguagesAreThePacksInThePluginsFolder) {
    // The plugins folder is looked for beside the executable whose path is given here.
    fakes::FakeFiles files("C:\\Torvane\\Torvane.exe");
    files.Add("C:\\Torvane\\Plugins\\ENGLISH.Talk");
    files.Add("C:\\Torvane\\Plugins\\UKRAINIAN.Talk");
    files.Add("C:\\Torvane\\ENGLISH.Talk"); // not in the plugins folder
    const VoiceLanguageSet set = FindInstalledLanguages(files);
    std::vector<int> installed;
    for (int i = 0; i < kVoiceLanguageCount; ++i)
        if (set.installed[i])
            installed.push_back(i);
    EXPECT_EQ(installed, (std::vector<int>{13, 45}));
    // One check for each language, 0 to 45.
    EXPECT_EQ(files.Checks().size(), 46u);
}

// The index is the id less the first id of its range: 0x0491 - 0x0464 = 45. The rows take the ends
// of the ranges and the ids just past some of them, such as 042A, 043E and 0492, where an
// off-by-one bound would give a kind instead of None.
TEST(DecodeClockCommand, IdsAndTheirRanges) {
    using K = ClockCommandKind;
    const struct {
        std::uint32_t id;
        K kind;
        int index;
    } cases[] = {
        {0x0400, K::None, 0},          {0x0401, K::PluginSettings, 0}, {0x0402, K::TestAlarm, 0},
        {0x0403, K::DateTime, 0},      {0x0404, K::Say24H, 0},         {0x0405, K::None, 0},
        {0x0408, K::Calendar, 0},      {0x040A, K::SayNow, 0},         {0x040C, K::AlarmEnable, 0},
        {0x0415, K::AlarmEnable, 9},   {0x0416, K::AlarmSetup, 0},     {0x041F, K::AlarmSetup, 9},
        {0x0420, K::Chimes, 0},        {0x0422, K::Chimes, 2},         {0x0423, K::SayTime, 0},
        {0x0429, K::SayTime, 6},       {0x042A, K::None, 0},           {0x042D, K::VoiceInfo, 0},
        {0x0434, K::AlarmDelete, 0},   {0x043D, K::AlarmDelete, 9},    {0x043E, K::None, 0},
        {0x0464, K::VoiceLanguage, 0}, {0x0491, K::VoiceLanguage, 45}, {0x0492, K::None, 0},
    };
    for (const auto& c : cases) {
        const ClockCommand command = DecodeClockCommand(c.id);
        // Prints the id in hexadecimal, as the table writes it.
        EXPECT_EQ(command.kind, c.kind) << std::hex << c.id;
        EXPECT_EQ(command.index, c.index) << std::hex << c.id;
    }
    // Enabling, setting up and deleting alarms are dropped while one rings; testing the alarm is
    // not, though it concerns alarms too.
    for (K kind : {K::AlarmEnable, K::AlarmSetup, K::AlarmDelete})
        EXPECT_TRUE(DroppedWhileRinging(kind));
    for (K kind : {K::SayNow, K::TestAlarm, K::Chimes, K::VoiceLanguage})
        EXPECT_FALSE(DroppedWhileRinging(kind));
}

} // namespace
} // namespace tw
