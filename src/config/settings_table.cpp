/*
 * Holds the constant description of the settings rows and turns it into a table the host can read.
 * Small builder functions fill kRowTemplates at compile time; NewSettingsTable copies the plain
 * values into a fresh SettingsTable, and LinkSettingsRows afterwards adds the addresses, which are
 * right only once the table has its final place. Rows and templates are paired by index alone, so
 * both passes rely on the same order. The option, language and filter texts are static, so
 * pointers to them stay valid while the module is loaded.
 */
#include "config/settings_table.h"

#include <iterator>

#include "base/clock_modes.h"
#include "config/key_names.h"

namespace tw {

// One array for all lists: each list row points at the first entry of its
// list and offers entries up to its highest index, so two rows can share a
// list and show different lengths of it.
const char* const kOptionTexts[kOptionTextCount] = {
    // placement, from 0
    "На Рабочем столе", "Обычное", "Поверх всех окон", "Панель задач",
    // lock, from 4
    "Разблокировано", "Заблокировано", "Прятать при наведении мыши", "Приэрак",
    // tray icon, from 8
    "Нет", "Серый", "Синий", "Зелёный", "Розовый", "Жёлтый",
    // taskbar end, from 14
    "Слева (Сверху)", "Справа (Снизу)",
    // AM/PM, from 16
    "Показывать слева", "Показывать справа", "Не показывать",
    // say time, from 19
    "Только по запросу", "Каждый час", "Каждые полчаса", "Каждые 20 Минут", "Каждые четверть часа",
    "Каждые 10 Минут", "Каждые 5 Минут",
    // show calendar, from 26
    "Никогда", "При наведени мыши на часы", "При щелчке мышью по часам", "Всегда",
    // week start, from 30
    "Понедельника", "Воскресенья",
    // weekend, from 32
    "Суббота и Воскресенье", "Воскресенье",
    // weekday names, from 34
    "Только первая буква", "Только две буквы", "Только три буквы", "Полностью",
    // background, from 38
    "Цвет", "Тема", "Нет",
    // chimes, from 41
    "Никогда", "Каждый час", "Количество часов",
    // icon position, from 44
    "Отступ X Слева", "Отступ X Справа", "Возле символа AM/PM",
    // layer, from 47
    "Передний план", "Задний план"};

// The position of a name is its language index, the number the voice language row holds: its
// starting value 13 is "english" and its highest index 45 is "ukrainian". Inserting or sorting
// names would change the meaning of every stored index after that point.
const char* const kVoiceLanguageLower[kVoiceLanguageCount] = {
    "afrikaans",  "arabic",     "bosnian",  "breton",    "bulgarian",   "castellano", "catalan",
    "cherokee",   "chinese",    "croatian", "czech",     "danish",      "dutch",      "english",
    "esperanto",  "estonian",   "euskara",  "finnish",   "french",      "galician",   "german",
    "greek",      "hebrew",     "hellenic", "hungarian", "hindonesian", "italian",    "japanese",
    "lithuanian", "macedonian", "malay",    "mongolian", "norwegian",   "polish",     "portuguese",
    "romanian",   "russian",    "serbian",  "slovak",    "slovenian",   "spanish",    "swedish",
    "taiwanese",  "thai",       "turkish",  "ukrainian"};

// Must name the same language as kVoiceLanguageLower at every index. VoicePackLanguage searches
// this array and returns the position, and CompletePluginInfo then puts the entry at that position
// over the lower-case one. Marking a language only swaps one static pointer for another, so there
// is nothing to free.
const char* const kVoiceLanguageUpper[kVoiceLanguageCount] = {
    "AFRIKAANS",  "ARABIC",     "BOSNIAN",  "BRETON",    "BULGARIAN",   "CASTELLANO", "CATALAN",
    "CHEROKEE",   "CHINESE",    "CROATIAN", "CZECH",     "DANISH",      "DUTCH",      "ENGLISH",
    "ESPERANTO",  "ESTONIAN",   "EUSKARA",  "FINNISH",   "FRENCH",      "GALICIAN",   "GERMAN",
    "GREEK",      "HEBREW",     "HELLENIC", "HUNGARIAN", "HINDONESIAN", "ITALIAN",    "JAPANESE",
    "LITHUANIAN", "MACEDONIAN", "MALAY",    "MONGOLIAN", "NORWEGIAN",   "POLISH",     "PORTUGUESE",
    "ROMANIAN",   "RUSSIAN",    "SERBIAN",  "SLOVAK",    "SLOVENIAN",   "SPANISH",    "SWEDISH",
    "TAIWANESE",  "THAI",       "TURKISH",  "UKRAINIAN"};

// The extensions in a description are typed by hand beside those of its pattern, so a new file
// type has to be added to both texts.
const char kWaveFilterDescription[] = "Wave Files (*.wav)";
const char kWaveFilterPattern[] = "*.wav;";
const char kPictureFilterDescription[] = "Pictures (*.bmp;*.jpg;*.png;*.3pic)";
const char kPictureFilterPattern[] = "*.bmp;*.jpg;*.png;*.3pic;";

namespace {

// The addresses a row receives at each call, kept apart from its own values
// because they are addresses of this table's instance.
enum class Link : std::uint8_t { none, options, voiceLanguages, waveFilter, pictureFilter };

// One row as it stands before any table exists. The meaning of the three numbers depends on the
// type: number rows use them as value, lower and upper bound, list rows as chosen index, highest
// index and list address. The address cannot be stored here as a number, since a constexpr object
// may not contain the result of a reinterpret_cast; the link says what to fill in later.
struct RowTemplate {
    // Null for pages and labels, which have no setting behind them.
    const char* key;
    std::uint32_t type;
    const char* caption;
    // The starting value of the setting; on filtered file rows it stays 0 here and
    // LinkSettingsRows replaces it with an address.
    std::uint32_t value;
    std::uint32_t data1;
    std::uint32_t data2;
    // Defaults to none, so builders that need no address can leave it out.
    Link link = Link::none;
    // Read only when the link is Link::options; null for the other rows.
    const char* const* options = nullptr;
};

// The starts below are written by hand and must follow the array: an entry inserted into one list
// moves the start of each later list, including kSayTimeOptionsAt and kChimesOptionsAt in the
// header. The compiler does not notice a wrong start. The placement list serves both the clock and
// the calendar, whose row stops at kPlaceOnTop and so does not offer the taskbar.
constexpr const char* const* kPlacementList = &kOptionTexts[0];
constexpr const char* const* kLockList = &kOptionTexts[4];
// Six entries, 8 to 13, so its row gives 5 as the highest index; a 6 would run on into the taskbar
// end list at 14.
constexpr const char* const* kTrayIconList = &kOptionTexts[8];
constexpr const char* const* kTaskbarEndList = &kOptionTexts[14];
constexpr const char* const* kAmPmList = &kOptionTexts[16];
// The start comes from the header because the clock's menu shows this list too. The row's value 1
// selects entry 19 + 1 = 20, "Каждый час", and its highest index 6 reaches entry 25.
constexpr const char* const* kSayTimeList = &kOptionTexts[kSayTimeOptionsAt];
constexpr const char* const* kShowCalendarList = &kOptionTexts[26];
// Shared by the calendar's first weekday and the first day of the seven-day picture, so a change
// of wording shows in both rows.
constexpr const char* const* kWeekStartList = &kOptionTexts[30];
constexpr const char* const* kWeekendList = &kOptionTexts[32];
constexpr const char* const* kWeekdayNamesList = &kOptionTexts[34];
// Starting value 1 selects entry 39, "Тема"; index 2 is the last, entry 40, just before the chimes
// list.
constexpr const char* const* kBackgroundList = &kOptionTexts[38];
constexpr const char* const* kChimesList = &kOptionTexts[kChimesOptionsAt];
// Shared by the chime and the alarm position rows, both with highest index 2.
constexpr const char* const* kIconPositionList = &kOptionTexts[44];
constexpr const char* const* kLayerList = &kOptionTexts[47];

// Begins a new page: the rows after it, up to the next page row, are the controls on it. Moving a
// row across a page row therefore moves its control to another page.
constexpr RowTemplate Page(const char* caption) {
    return {nullptr, kRowPage, caption, 0, 0, 0};
}
// Carries only a caption. Labels serve as headings and also as the footnotes for captions marked
// with an asterisk.
constexpr RowTemplate Label(const char* caption) {
    return {nullptr, kRowLabel, caption, 0, 0, 0};
}
// The value is exactly 1 or 0, the same two values WriteBoolSetting stores.
constexpr RowTemplate Switch(const char* key, const char* caption, bool on) {
    return {key, kRowSwitch, caption, on ? 1u : 0u, 0, 0};
}
// Both bounds 0: the host offers any number.
constexpr RowTemplate Number(const char* key, const char* caption, std::uint32_t value = 0,
                             std::uint32_t upper = 0) {
    // The lower bound is fixed at 0. The kerning row is the one that passes an upper bound, which
    // gives it value 0 and the range 0 to 40.
    return {key, kRowNumber, caption, value, 0, upper};
}
// Unlike Number, it has its own type code and makes the caller give both bounds. The bounds are
// inclusive, as the hour rows show: 0 to 23, with 6 for the start of the day and 18 for the night.
// Nothing here checks that the value lies between them.
constexpr RowTemplate Bounded(const char* key, const char* caption, std::uint32_t value,
                              std::uint32_t lower, std::uint32_t upper) {
    return {key, kRowBoundedNumber, caption, value, lower, upper};
}
// The fourth argument is the highest index and not the number of entries: a list of three texts
// passes 2. It must not go past the end of the chosen list, because the lists lie one after
// another in a single array and the next list's texts would appear as choices.
constexpr RowTemplate List(const char* key, const char* caption, std::uint32_t value,
                           std::uint32_t highest, const char* const* options,
                           std::uint32_t flag = 0) {
    // The list address stays 0 here and is filled in from the options pointer at link time. The
    // flag can simply be added because the type codes are all below 256: a flagged list is 16 +
    // 256 = 272.
    return {key, kRowList + flag, caption, value, highest, 0, Link::options, options};
}
// The colours passed in this table all have three equal bytes, such as 0x555555 or 0xEEEEEE, so
// they read the same in either order of red and blue. Find out the host's order before adding a
// colour that is not grey.
constexpr RowTemplate Colour(const char* key, const char* caption, std::uint32_t rgb) {
    return {key, kRowColour, caption, rgb, 0, 0};
}
// There is no starting text to give: the numeric fields are all 0.
constexpr RowTemplate Text(const char* key, const char* caption) {
    return {key, kRowText, caption, 0, 0, 0};
}
// Font rows start with value 1, where text, picture, rectangle and point rows start with 0.
constexpr RowTemplate Font(const char* key, const char* caption) {
    return {key, kRowFont, caption, 1, 0, 0};
}
// Has no link, so no filter reaches the host through this row; a row that must name its own filter
// is built with File.
constexpr RowTemplate Picture(const char* key, const char* caption) {
    return {key, kRowPicture, caption, 0, 0, 0};
}
// The filter argument picks the pair of cells whose addresses the row will carry. Pass only
// Link::waveFilter or Link::pictureFilter: the other links do not fill the two fields this row
// type needs.
constexpr RowTemplate File(const char* key, const char* caption, Link filter,
                           std::uint32_t flag = 0) {
    // Value and first data field are placeholders until the row is linked. The two sound rows add
    // the flag, 27 + 256 = 283, while the taskbar skin row keeps the plain 27.
    return {key, kRowFilteredFile + flag, caption, 0, 0, 0, filter};
}
constexpr RowTemplate Rect(const char* key, const char* caption) {
    return {key, kRowRect, caption, 0, 0, 0};
}
constexpr RowTemplate Point(const char* key, const char* caption) {
    return {key, kRowPoint, caption, 0, 0, 0};
}

// Storage order is the order of the pages and of the controls on them.
constexpr RowTemplate kRowTemplates[] = {
    // 0
    Page("Общие"),
    Label("Расположение Часов"),
    List(kKeyClockZOrder, "Z-Order часов", kPlaceOnDesktop, kPlaceInTaskbar, kPlacementList),
    Number(kKeyXPos, "XPos", 290),
    Number(kKeyYPos, "YPos", 230),
    List(kKeyLockMode, "Блокировка", kLockLocked, kLockGhost, kLockList),
    List(kKeyTrayIcon, "Значок в трее", 1, 5, kTrayIconList),
    List(kKeyTaskbarPosition, "Положение в Панели задач", 1, 1, kTaskbarEndList),
    Bounded(kKeyTaskbarPriority, "Приоритет Панели задач", 5, 0, 10),
    Label("Настройки Часов"),
    // 10
    Switch(kKey24HoursFormat, "Формат 24 часа", true),
    Switch(kKeySuppresZeros, "Подавлять нули", false),
    Switch(kKeyBlinking, "Мигание", true),
    Switch(kKeyShowSeconds, "Показывать секунды", true),
    List(kKeyAMPMPosition, "Положение AM/PM", 1, 2, kAmPmList),
    List(kKeySayTime, "Произнести время", 1, 6, kSayTimeList, kRowFlag),
    {kKeyVoiceLanguage, kRowList + kRowFlag, "Язык Голоса", 13, 45, 0, Link::voiceLanguages},
    Label("Другие настройки"),
    {kKeyTransparency, kRowTransparency + kRowFlag, "Прозрачность", 0, 0, 90},

    // 19
    Page("Встроенный Календарь"),
    Label("Настройки Календаря"),
    List(kKeyShowBuildInCalendar, "Показывать встроенный Календарь", kCalendarOnHover,
         kCalendarAlways, kShowCalendarList),
    List(kKeyCalendarZOrder, "Z-Order календаря", kPlaceOnDesktop, kPlaceOnTop, kPlacementList),
    Number(kKeyCalendarXPos, "XPos", 290),
    Number(kKeyCalendarYPos, "YPos", 230),
    List(kKeyCalendarLockMode, "Блокировка календаря", kLockLocked, kLockGhost, kLockList),
    List(kKeyWeekStartAt, "Неделя начинается с", 0, 1, kWeekStartList),
    List(kKeyWeekendDays, "Выходные", 0, 1, kWeekendList),
    List(kKeyDaysOfWeekShow, "Вывод Дней недели", 1, 3, kWeekdayNamesList),
    Label("Тема Календаря"),
    // 30
    Picture(kKeyCalendarBackground, "Фон Календаря"),
    Picture(kKeyCalendarGlass, "Стекло Календаря"),
    Picture(kKeyCurrentDayBackground, "Фон \"Сегодня\""),
    Picture(kKeyCurrentDayGlass, "Стекло \"Сегодня\""),
    Rect(kKeyDaysBox, "Область дней"),
    Rect(kKeyWeekBox, "Область недели"),
    Point(kKeyMonthPosXY, "Отступ месяца"),
    Point(kKeyYearPosXY, "Отступ года"),

    // 38
    Page("Календарь, Прочее"),
    Font(kKeyDaysFont, "Шрифт дней"),
    // 40
    Colour(kKeyDaysColor, "Цвет дней", 0x000000),
    Colour(kKeyDaysOffColor, "Цвет выходных дней", 0x000000),
    Font(kKeyTodayFont, "Шрифт \"Сегодня\""),
    Colour(kKeyTodayColor, "Цвет \"Сегодня\"", 0x000000),
    Switch(kKeyShowGrayedDays, "Показывать дни других месяцев", true),
    Colour(kKeyGrayedDaysColor, "Цвет дней других месяцев", 0x000000),
    Font(kKeyDaysOfTheWeekFont, "Шрифт дней недели"),
    Colour(kKeyDaysOfTheWeekColor, "Цвет дней недели", 0x000000),
    Colour(kKeyDaysOffOfTheWeekColor, "Цвет выходных дней недели", 0x000000),
    Switch(kKeyDaysAndWeekShadow, "Тень дней недели", true),
    // 50
    Colour(kKeyDaysAndWeekShadowColor, "Цвет тени дней недели", 0x000000),
    Font(kKeyMonthFont, "Шрифт месяца"),
    Colour(kKeyMonthColor, "Цвет месяца", 0x000000),
    Font(kKeyYearFont, "Шрифт года"),
    Colour(kKeyYearColor, "Цвет года", 0x000000),
    Switch(kKeyMonthAndYearShadow, "Тень месяца и года", true),
    Colour(kKeyMonthAndYearShadowColor, "Цвет тени месяца и года", 0x000000),

    // 57
    Page("Часы, Прочее"),
    Label("Фон часов"),
    List(kKeyBackgroundType, "Тип фона", 1, 2, kBackgroundList),
    // 60
    Colour(kKeyBackgroundColor, "Цвет фона", 0xEEEEEE),
    Label("Шрифт и Цвета Часов"),
    Switch(kKeyShowTextTime, "Показывать время текстом", false),
    Text(kKeyUserTimeFormat, "Формат пользователя"),
    Font(kKeyTextFont, "Шрифт текста"),
    Colour(kKeyTextColor, "Цвет текста", 0x555555),
    Switch(kKeyShadow, "Тень", true),
    Colour(kKeyShadowColor, "Цвет тени", 0x888888),
    Bounded(kKeyShadowDeep, "Глубина тени", 1, 1, 10),
    Number(kKeyTextOffsetX, "Отступ X"),
    // 70
    Number(kKeyTextOffsetY, "Отступ Y"),
    Label("Граница Часов"),
    Colour(kKeyBorderColor, "Цвет границы", 0x555555),
    Bounded(kKeyBorderWidth, "Толщина границы", 1, 1, 6),

    // 74
    Page("Сигналы и Будильники"),
    Label("Режим Сигнала"),
    List(kKeyPlayChimes, "Сигнал звучит", 1, 2, kChimesList, kRowFlag),
    Label("Настройки Сигнала"),
    Picture(kKeyChimeIcon, "Значок Сигнала"),
    Number(kKeyChimeOffsetX, "Отступ X"),
    // 80
    Number(kKeyChimeOffsetY, "Отступ Y"),
    List(kKeyChimePosition, "Положение Сигнала", 0, 2, kIconPositionList),
    Label("Звуковой файл Сигнала"),
    File(kKeyChimeWaveFile, "Звуковой файл Сигнала", Link::waveFilter, kRowFlag),
    Label("Настройки Будильника"),
    Picture(kKeyAlarmIcon, "Значок Будильника"),
    Number(kKeyAlarmOffsetX, "Отступ X"),
    Number(kKeyAlarmOffsetY, "Отступ Y"),
    List(kKeyAlarmPosition, "Положение Будильника", 0, 2, kIconPositionList),
    Label("Звуковой файл Будильника"),
    // 90
    File(kKeyAlarmWaveFile, "Звуковой файл Будильника", Link::waveFilter, kRowFlag),

    // 91
    Page("Неделя, Дни и Ночи"),
    Label("Настройки Недели"),
    List(kKeyWeekSkinStartAt, "Картинка \"7 Дней\" начинаются с", 0, 1, kWeekStartList),
    Picture(kKey7DaysBackground, "Фон \"7 Дней\""),
    Picture(kKey7DaysSkin, "Картинка \"7 Дней\""),
    Picture(kKeyTodayBackground, "Фон \"Сегодня\""),
    Picture(kKeyTodayGlass, "Стекло \"Сегодня\""),
    Number(kKeyWeekOffsetX, "Отступ X"),
    Number(kKeyWeekOffsetY, "Отступ Y"),
    // 100
    Label("Настройки Дней и Ночей"),
    Picture(kKeyDayIcon, "Значок Дня"),
    Picture(kKeyNightIcon, "Значок Ночи"),
    Bounded(kKeyDaysStartHour, "Час начала Дня", 6, 0, 23),
    Bounded(kKeyNightsStartHour, "Час начала Ночи", 18, 0, 23),
    Number(kKeyDaysNightsOffsetX, "Отступ X"),
    Number(kKeyDaysNightsOffsetY, "Отступ Y"),
    List(kKeyDayAndNightPosition, "Положение Дня и Ночи", 0, 1, kLayerList),

    // 108
    Page("Тема"),
    Label("Настройки темы*"),
    // 110
    Picture(kKeyNumberSkin[0], "Картинка \"Цифра 0\""),
    Switch(kKeyUseSmartSkinsSearch, "Использовать Умный Поиск Тем*", true),
    Label("Настройки вывода"),
    Number(kKeyOffsetX, "Отступ X"),
    Number(kKeyOffsetY, "Отступ Y"),
    Number(kKeyKerning, "Кернинг", 0, 40),
    Picture(kKeyKerningSkin, "Тема кернинга"),
    Label("Основная тема для оконного режима"),
    Picture(kKeyMainSkin, "Основная картинка"),
    Picture(kKeyGlassSkin, "Картинка стекла"),
    // 120
    Label("Тема для режима \"Панель задач\""),
    File(kKeyTaskbarSkin, "Тема \"Панель задач\"", Link::pictureFilter),
    Number(kKeyTaskOffset, "Отступ слева и справа"),
    Label("* Включите Умный Поиск Тем"),
    Label("для лёгкой загрузки всех тем."),
    Label("Детали - About/Tickwell."),

    // 126
    Page("Цифры*"),
    Label("Картинки Часов/Минут"),
    Picture(kKeyNumberSkin[1], "Картинка \"Цифра 1\"*"),
    Picture(kKeyNumberSkin[2], "Картинка \"Цифра 2\"*"),
    // 130
    Picture(kKeyNumberSkin[3], "Картинка \"Цифра 3\"*"),
    Picture(kKeyNumberSkin[4], "Картинка \"Цифра 4\"*"),
    Picture(kKeyNumberSkin[5], "Картинка \"Цифра 5\"*"),
    Picture(kKeyNumberSkin[6], "Картинка \"Цифра 6\"*"),
    Picture(kKeyNumberSkin[7], "Картинка \"Цифра 7\"*"),
    Picture(kKeyNumberSkin[8], "Картинка \"Цифра 8\"*"),
    Picture(kKeyNumberSkin[9], "Картинка \"Цифра 9\"*"),
    Label("Картинка \"Без цифры\"*"),
    Picture(kKeyNoNumberSkin, "Картинка \"Без цифры\"*"),
    Label("* Включите Умный Поиск Тем"),
    // 140
    Label("для лёгкой загрузки всех тем."),
    Label("Детали - About/Tickwell."),

    // 142
    Page("Символы*"),
    Label("Картинки Точки/Без точек"),
    Picture(kKeyDotsSkin, "Картинка \"Точки\"*"),
    Picture(kKeyNoDotsSkin, "Картинка \"Без точек\"*"),
    Label("Запятая перед секундами"),
    Picture(kKeyCommaSkin, "Картинка \"Запятая\"*"),
    Label("Символы AM/PM"),
    Picture(kKeyAMSkin, "Картинка AM*"),
    // 150
    Picture(kKeyPMSkin, "Картинка PM*"),
    Picture(kKey24HSkin, "Картинка 24Ч*"),
    Number(kKey24HOffsetX, "Отступ X"),
    Number(kKey24HOffsetY, "Отступ Y"),
    Label("Левая/Правая стороны"),
    Picture(kKeyLeftSideSkin, "Картинка Левой стороны*"),
    Picture(kKeyRightSideSkin, "Картинка Правой стороны*"),
    Label("* Включите Умный Поиск Тем"),
    Label("для лёгкой загрузки всех тем."),
    Label("Детали - About/Tickwell."),

    // 160
    Page("Секунды*"),
    Label("Картинки для секунд"),
    Picture(kKeySecondSkin[0], "Картинка \"Секунда 0\"*"),
    Picture(kKeySecondSkin[1], "Картинка \"Секунда 1\"*"),
    Picture(kKeySecondSkin[2], "Картинка \"Секунда 2\"*"),
    Picture(kKeySecondSkin[3], "Картинка \"Секунда 3\"*"),
    Picture(kKeySecondSkin[4], "Картинка \"Секунда 4\"*"),
    Picture(kKeySecondSkin[5], "Картинка \"Секунда 5\"*"),
    Picture(kKeySecondSkin[6], "Картинка \"Секунда 6\"*"),
    Picture(kKeySecondSkin[7], "Картинка \"Секунда 7\"*"),
    // 170
    Picture(kKeySecondSkin[8], "Картинка \"Секунда 8\"*"),
    Picture(kKeySecondSkin[9], "Картинка \"Секунда 9\"*"),
    Label("Положение"),
    Number(kKeySecOffsetX, "Отступ X"),
    Number(kKeySecOffsetY, "Отступ Y"),
    Label("* Включите Умный Поиск Тем"),
    Label("для лёгкой загрузки всех тем."),
    Label("Детали - About/Tickwell."),

    // 178
    Page("Декоративное*"),
    Label("Настройки Декоративного"),
    // 180
    Picture(kKeyDecorativeSkin[0], "Картинка \"Декоративное 0\"*"),
    Picture(kKeyDecorativeSkin[1], "Картинка \"Декоративное 1\"*"),
    Picture(kKeyDecorativeSkin[2], "Картинка \"Декоративное 2\"*"),
    Picture(kKeyDecorativeSkin[3], "Картинка \"Декоративное 3\"*"),
    Picture(kKeyDecorativeSkin[4], "Картинка \"Декоративное 4\"*"),
    Picture(kKeyDecorativeSkin[5], "Картинка \"Декоративное 5\"*"),
    Picture(kKeyDecorativeSkin[6], "Картинка \"Декоративное 6\"*"),
    Picture(kKeyDecorativeSkin[7], "Картинка \"Декоративное 7\"*"),
    Picture(kKeyDecorativeSkin[8], "Картинка \"Декоративное 8\"*"),
    Picture(kKeyDecorativeSkin[9], "Картинка \"Декоративное 9\"*"),
    // 190
    Label("Положение"),
    Number(kKeyDecOffsetX, "Отступ X"),
    Number(kKeyDecOffsetY, "Отступ Y"),
    Label("* Включите Умный Поиск Тем"),
    Label("для лёгкой загрузки всех тем."),
    Label("Детали - About/Tickwell."),
};
// The array takes its size from its initialisers, so a row added or lost without a change to
// kSettingRowCount stops the build; otherwise the two loops below would skip rows or read past the
// end. Only the number is checked: the order, and the row numbers in the comments, have to be kept
// by hand.
static_assert(std::size(kRowTemplates) == kSettingRowCount);

// A row's numeric fields carry either a plain number or an address, so pointers are stored in
// integer form. The object behind the address must outlive the host's use of the row.
std::uintptr_t Address(const void* object) {
    return reinterpret_cast<std::uintptr_t>(object);
}

} // namespace

// Leaves the plugin record, the filter cells and the description empty; CompletePluginInfo fills
// them. It also sets no address that points into the table, because the table is returned by value
// and may be moved to another place, where such an address would still point at the old one.
SettingsTable NewSettingsTable() noexcept {
    SettingsTable table;
    for (int i = 0; i < kSettingRowCount; ++i) {
        const RowTemplate& from = kRowTemplates[i];
        // Filled by position, so the order here must match the fields of SettingRow. List and
        // filtered file rows still hold 0 where their addresses belong.
        table.rows[i] = {from.key, from.type, from.caption, from.value, from.data1, from.data2};
    }
    // All names start in lower case, meaning no voice pack has been seen; CompletePluginInfo later
    // replaces single entries.
    for (int i = 0; i < kVoiceLanguageCount; ++i)
        table.voiceLanguages[i] = kVoiceLanguageLower[i];
    return table;
}

// Call it on the table in its final place, not on one that will still be copied, since the rows
// receive addresses inside this very instance. It runs at each CompletePluginInfo and may be
// repeated: it writes the same addresses again and leaves the fields of unlinked rows alone.
void LinkSettingsRows(SettingsTable& table) noexcept {
    // Given by position in the order of FilterCells, description before pattern for each pair. The
    // cells are filled before the rows get their addresses, so a linked row leads to a finished
    // pair.
    table.filters = {kWaveFilterDescription, kWaveFilterPattern, kPictureFilterDescription,
                     kPictureFilterPattern};
    for (int i = 0; i < kSettingRowCount; ++i) {
        // The template is looked up again because the finished row does not record its link; index
        // i must mean the same row in both arrays.
        const RowTemplate& from = kRowTemplates[i];
        SettingRow& row = table.rows[i];
        switch (from.link) {
            case Link::none: break;
            // Only the address is set, and the highest index in data1 stays. For the week start
            // row the address is that of entry 30 and data1 is 1, so the choices are entries 30
            // and 31.
            case Link::options: row.data2 = Address(from.options); break;
            // Points at the table's own array and not at kVoiceLanguageLower, so a name put in
            // upper case later shows through the same address without a change to the row.
            case Link::voiceLanguages: row.data2 = Address(table.voiceLanguages); break;
            // Both sound rows, the chime's and the alarm's, share these two cells. The row
            // receives the address of the cell that holds the text pointer, one step further away
            // than the text itself, and data2 stays 0.
            case Link::waveFilter:
                row.value = Address(&table.filters.waveDescription);
                row.data1 = Address(&table.filters.wavePattern);
                break;
            // Used by the taskbar skin row, in the same form as the sound rows: description cell
            // in value, pattern cell in data1.
            case Link::pictureFilter:
                row.value = Address(&table.filters.pictureDescription);
                row.data1 = Address(&table.filters.picturePattern);
                break;
        }
    }
}

} // namespace tw
