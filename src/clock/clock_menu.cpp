/*
 * Builds the clock's context menu from a snapshot and turns a chosen id back into a kind and an
 * index. Both directions share one numbering: an entry of a group carries the group's first id
 * plus its index, and DecodeClockCommand subtracts that base again. Around a menu, a Begin call
 * saves the stay-visible flag in MenuState, and EndClockMenu or BeforeClockCommand copies it back.
 */
#include "clock/clock_menu.h"

#include <cstddef>

#include "base/clock_modes.h"
#include "sound/voice_info.h"

namespace tw {

namespace {

// Counts chars of the message alone; the time and the ": " before it come on top.
constexpr std::size_t kShortMessage = 64;
// These counts size both the submenus and the id ranges in DecodeClockCommand, so raising one
// needs a text in kOptionTexts and a free id for the new entry.
constexpr int kChimeChoices = 3;
constexpr int kSayTimeChoices = 7;

MenuItem Item(std::string text, std::uint32_t id, bool checked = false) {
    MenuItem item;
    item.text = std::move(text);
    item.id = id;
    item.checked = checked;
    return item;
}

MenuItem Submenu(std::string text, MenuTree items) {
    MenuItem item;
    item.text = std::move(text);
    item.submenu = std::move(items);
    return item;
}

std::uint32_t Plus(std::uint32_t base, int i) {
    return base + static_cast<std::uint32_t>(i);
}

std::string WithShortMessage(const Alarm& alarm) {
    return alarm.timeText + ": " + alarm.messageText.substr(0, kShortMessage);
}

// Only an ASCII letter is raised: the names are Latin, and a byte of
// another code page is no letter to toupper.
std::string FirstLetterRaised(std::string name) {
    // "russian" becomes "Russian", while "RUSSIAN" and an empty name pass through unchanged.
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

// The entry whose index equals the setting is checked; a setting outside 0 to 2 checks none.
MenuTree ChimeItems(int playChimes) {
    MenuTree items;
    for (int i = 0; i < kChimeChoices; ++i)
        items.push_back(
            Item(kOptionTexts[kChimesOptionsAt + i], Plus(CMD_CHIMES, i), i == playChimes));
    return items;
}

MenuTree SayTimeItems(int sayTime, bool say24H) {
    MenuTree items;
    for (int i = 0; i < kSayTimeChoices; ++i)
        items.push_back(
            Item(kOptionTexts[kSayTimeOptionsAt + i], Plus(CMD_SAY_TIME, i), i == sayTime));
    items.push_back(MenuSeparator());
    items.push_back(Item("Формат 24 часа", CMD_SAY_24H, say24H));
    return items;
}

// The id comes from the index in the full language table, not from the position in the submenu. If
// only languages 0 and 2 have a pack, the submenu has two entries, with ids CMD_VOICE_LANGUAGE and
// CMD_VOICE_LANGUAGE + 2.
MenuTree LanguageItems(const ClockMenuSnapshot& s) {
    MenuTree items;
    for (int i = 0; i < kVoiceLanguageCount; ++i)
        if (s.installed.installed[i])
            items.push_back(Item(FirstLetterRaised(s.languageNames[i]), Plus(CMD_VOICE_LANGUAGE, i),
                                 i == s.voiceLanguage));
    return items;
}

} // namespace

VoiceLanguageSet FindInstalledLanguages(FilePort& files) {
    VoiceLanguageSet set;
    for (int i = 0; i < kVoiceLanguageCount; ++i) {
        const std::string path =
            files.PluginFilePath(std::string(kVoiceLanguageUpper[i]) + ".Talk");
        set.installed[i] = NamedFileExists(files, path.c_str());
    }
    return set;
}

std::string AlarmListText(const Alarm& alarm) {
    if (!alarm.messageText.empty())
        return WithShortMessage(alarm);
    return "Будильник в " + alarm.timeText;
}

// Falls back in steps: time with message, time alone, then the number. A message without a time
// also ends at the number.
std::string AlarmSetupText(const Alarm& alarm, int n) {
    if (!alarm.timeText.empty() && !alarm.messageText.empty())
        return WithShortMessage(alarm);
    if (!alarm.timeText.empty())
        return "Будильник в " + alarm.timeText;
    return "Будильник " + std::to_string(n);
}

// Each entry goes in at `pos`, the count of entries placed so far; the ones
// appended at the end do not move it, so the alarm setup submenu, placed
// last, lands right after the alarms.
MenuTree BuildClockMenu(const ClockMenuSnapshot& s) {
    MenuTree menu;
    std::size_t pos = 0;
    // The iterator is taken from begin() on each call, because an insert can invalidate older
    // ones.
    auto place = [&](MenuItem item) { menu.insert(menu.begin() + pos++, std::move(item)); };
    const bool anyUsable = AnyAlarmUsable(s.alarms);

    if (s.voiceLoaded) {
        MenuItem say = Item("Произнести время...", CMD_SAY_NOW);
        say.isDefault = true;
        place(std::move(say));
    }
    if (s.showCalendar == kCalendarOnClick)
        place(Item(s.calendarVisible ? "Скрыть Календарь" : "Показать Календарь", CMD_CALENDAR));
    place(Item("Настроить дату и время", CMD_DATE_TIME));
    place(MenuSeparator());
    place(Submenu("Сигнал звучит...", ChimeItems(s.playChimes)));
    if (s.voiceLoaded) {
        place(Submenu("Произнести время...", SayTimeItems(s.sayTime, s.say24H)));
        place(Submenu("Выбрать Языки...", LanguageItems(s)));
    }
    if (s.voiceLoaded && anyUsable)
        place(MenuSeparator());
    bool hasAlarmItems = false;
    for (int i = 0; i < kAlarmCount; ++i) {
        const Alarm& alarm = s.alarms[static_cast<std::size_t>(i)];
        if (alarm.unusable)
            continue;
        place(Item(AlarmListText(alarm), Plus(CMD_ALARM_ENABLE, i), alarm.enabled));
        hasAlarmItems = true;
    }
    if (anyUsable)
        menu.push_back(Item("Проверить будильник...", CMD_TEST_ALARM));
    if (OfferVoiceInfo(s.voiceLoaded, s.shiftHeld, s.voiceLanguage, s.langCache)) {
        // The language may lie outside the table, and indexing the array with it would then be
        // undefined; the entry then reads "О программе .talk ...".
        const bool known = s.voiceLanguage >= 0 && s.voiceLanguage < kVoiceLanguageCount;
        const std::string name =
            known ? s.languageNames[static_cast<std::size_t>(s.voiceLanguage)] : std::string();
        menu.push_back(MenuSeparator());
        menu.push_back(Item("О программе " + name + ".talk ...", CMD_VOICE_INFO));
    }
    menu.push_back(MenuSeparator());
    menu.push_back(Item("Настройка плагина", CMD_PLUGIN_SETTINGS));

    MenuTree setup;
    // Both loops skip the same unusable alarms, so this flag keeps an empty delete submenu from
    // appearing.
    if (hasAlarmItems) {
        MenuTree remove;
        for (int i = 0; i < kAlarmCount; ++i) {
            const Alarm& alarm = s.alarms[static_cast<std::size_t>(i)];
            if (!alarm.unusable)
                remove.push_back(Item(AlarmListText(alarm), Plus(CMD_ALARM_DELETE, i)));
        }
        setup.push_back(Submenu("Удалить...", std::move(remove)));
        setup.push_back(MenuSeparator());
    }
    // Every slot is listed here, unusable ones too, so that an alarm missing from the lists above
    // can still be reached.
    for (int i = 0; i < kAlarmCount; ++i)
        setup.push_back(Item(AlarmSetupText(s.alarms[static_cast<std::size_t>(i)], i),
                             Plus(CMD_ALARM_SETUP, i)));
    MenuItem setupEntry = Submenu("Настройка будильников......", std::move(setup));
    // Greying this entry also shuts off the deletions, since they lie inside the same submenu.
    setupEntry.greyed = s.alarmSetupOpen;
    // With a voice loaded, a calendar shown on a click and two usable alarms, eight entries come
    // before the alarms, so pos is 10 here and the submenu lands at index 10, ahead of the alarm
    // test.
    place(std::move(setupEntry));
    return menu;
}

// Each range is half-open: CMD_CHIMES + 2 gives Chimes with index 2, and CMD_CHIMES + 3 is already
// outside it. The first match wins, so the ranges must not overlap. An id in no range gives None
// with index 0.
ClockCommand DecodeClockCommand(std::uint32_t id) {
    struct Range {
        std::uint32_t first;
        int count;
        ClockCommandKind kind;
    };
    static constexpr Range kRanges[] = {
        {CMD_PLUGIN_SETTINGS, 1, ClockCommandKind::PluginSettings},
        {CMD_TEST_ALARM, 1, ClockCommandKind::TestAlarm},
        {CMD_DATE_TIME, 1, ClockCommandKind::DateTime},
        {CMD_SAY_24H, 1, ClockCommandKind::Say24H},
        {CMD_CALENDAR, 1, ClockCommandKind::Calendar},
        {CMD_SAY_NOW, 1, ClockCommandKind::SayNow},
        {CMD_ALARM_ENABLE, kAlarmCount, ClockCommandKind::AlarmEnable},
        {CMD_ALARM_SETUP, kAlarmCount, ClockCommandKind::AlarmSetup},
        {CMD_CHIMES, kChimeChoices, ClockCommandKind::Chimes},
        {CMD_SAY_TIME, kSayTimeChoices, ClockCommandKind::SayTime},
        {CMD_VOICE_INFO, 1, ClockCommandKind::VoiceInfo},
        {CMD_ALARM_DELETE, kAlarmCount, ClockCommandKind::AlarmDelete},
        {CMD_VOICE_LANGUAGE, kVoiceLanguageCount, ClockCommandKind::VoiceLanguage},
    };
    for (const Range& range : kRanges)
        if (id >= range.first && id < Plus(range.first, range.count))
            return {range.kind, static_cast<int>(id - range.first)};
    return {};
}

bool DroppedWhileRinging(ClockCommandKind kind) {
    return kind == ClockCommandKind::AlarmEnable || kind == ClockCommandKind::AlarmSetup ||
           kind == ClockCommandKind::AlarmDelete;
}

// The value is saved before it is overwritten; the other way round, the end of the menu would
// bring back true. MenuState has one slot, so a second Begin before the End would lose the first
// value.
void BeginClockMenu(MenuState& menus, bool& stayVisible) {
    menus.savedStayVisible = stayVisible;
    stayVisible = true;
}

void EndClockMenu(const MenuState& menus, bool& stayVisible) {
    stayVisible = menus.savedStayVisible;
}

void BeginTrayMenu(MenuState& menus, bool stayVisible) {
    menus.savedStayVisible = stayVisible;
}

// The saved value is not cleared, so restoring it again after EndClockMenu changes nothing. A
// Begin call must come first, or an older value returns.
void BeforeClockCommand(const MenuState& menus, bool& stayVisible) {
    stayVisible = menus.savedStayVisible;
}

} // namespace tw
