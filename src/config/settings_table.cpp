#include "config/settings_table.h"

#include <iterator>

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

const char* const kVoiceLanguageLower[kVoiceLanguageCount] = {
    "afrikaans",  "arabic",     "bosnian",  "breton",    "bulgarian",   "castellano", "catalan",
    "cherokee",   "chinese",    "croatian", "czech",     "danish",      "dutch",      "english",
    "esperanto",  "estonian",   "euskara",  "finnish",   "french",      "galician",   "german",
    "greek",      "hebrew",     "hellenic", "hungarian", "hindonesian", "italian",    "japanese",
    "lithuanian", "macedonian", "malay",    "mongolian", "norwegian",   "polish",     "portuguese",
    "romanian",   "russian",    "serbian",  "slovak",    "slovenian",   "spanish",    "swedish",
    "taiwanese",  "thai",       "turkish",  "ukrainian"};

const char* const kVoiceLanguageUpper[kVoiceLanguageCount] = {
    "AFRIKAANS",  "ARABIC",     "BOSNIAN",  "BRETON",    "BULGARIAN",   "CASTELLANO", "CATALAN",
    "CHEROKEE",   "CHINESE",    "CROATIAN", "CZECH",     "DANISH",      "DUTCH",      "ENGLISH",
    "ESPERANTO",  "ESTONIAN",   "EUSKARA",  "FINNISH",   "FRENCH",      "GALICIAN",   "GERMAN",
    "GREEK",      "HEBREW",     "HELLENIC", "HUNGARIAN", "HINDONESIAN", "ITALIAN",    "JAPANESE",
    "LITHUANIAN", "MACEDONIAN", "MALAY",    "MONGOLIAN", "NORWEGIAN",   "POLISH",     "PORTUGUESE",
    "ROMANIAN",   "RUSSIAN",    "SERBIAN",  "SLOVAK",    "SLOVENIAN",   "SPANISH",    "SWEDISH",
    "TAIWANESE",  "THAI",       "TURKISH",  "UKRAINIAN"};

const char kWaveFilterDescription[] = "Wave Files (*.wav)";
const char kWaveFilterPattern[] = "*.wav;";
const char kPictureFilterDescription[] = "Pictures (*.bmp;*.jpg;*.png;*.3pic)";
const char kPictureFilterPattern[] = "*.bmp;*.jpg;*.png;*.3pic;";

namespace {

// The addresses a row receives at each call, kept apart from its own values
// because they are addresses of this table's instance.
enum class Link : std::uint8_t { none, options, voiceLanguages, waveFilter, pictureFilter };

struct RowTemplate {
    const char* key;
    std::uint32_t type;
    const char* caption;
    std::uint32_t value;
    std::uint32_t data1;
    std::uint32_t data2;
    Link link = Link::none;
    const char* const* options = nullptr;
};

constexpr const char* const* kPlacementList = &kOptionTexts[0];
constexpr const char* const* kLockList = &kOptionTexts[4];
constexpr const char* const* kTrayIconList = &kOptionTexts[8];
constexpr const char* const* kTaskbarEndList = &kOptionTexts[14];
constexpr const char* const* kAmPmList = &kOptionTexts[16];
constexpr const char* const* kSayTimeList = &kOptionTexts[kSayTimeOptionsAt];
constexpr const char* const* kShowCalendarList = &kOptionTexts[26];
constexpr const char* const* kWeekStartList = &kOptionTexts[30];
constexpr const char* const* kWeekendList = &kOptionTexts[32];
constexpr const char* const* kWeekdayNamesList = &kOptionTexts[34];
constexpr const char* const* kBackgroundList = &kOptionTexts[38];
constexpr const char* const* kChimesList = &kOptionTexts[kChimesOptionsAt];
constexpr const char* const* kIconPositionList = &kOptionTexts[44];
constexpr const char* const* kLayerList = &kOptionTexts[47];

constexpr RowTemplate Page(const char* caption) {
    return {nullptr, kRowPage, caption, 0, 0, 0};
}
constexpr RowTemplate Label(const char* caption) {
    return {nullptr, kRowLabel, caption, 0, 0, 0};
}
constexpr RowTemplate Switch(const char* key, const char* caption, bool on) {
    return {key, kRowSwitch, caption, on ? 1u : 0u, 0, 0};
}
// Both bounds 0: the host offers any number.
constexpr RowTemplate Number(const char* key, const char* caption, std::uint32_t value = 0,
                             std::uint32_t upper = 0) {
    return {key, kRowNumber, caption, value, 0, upper};
}
constexpr RowTemplate Bounded(const char* key, const char* caption, std::uint32_t value,
                              std::uint32_t lower, std::uint32_t upper) {
    return {key, kRowBoundedNumber, caption, value, lower, upper};
}
constexpr RowTemplate List(const char* key, const char* caption, std::uint32_t value,
                           std::uint32_t highest, const char* const* options,
                           std::uint32_t flag = 0) {
    return {key, kRowList + flag, caption, value, highest, 0, Link::options, options};
}
constexpr RowTemplate Colour(const char* key, const char* caption, std::uint32_t rgb) {
    return {key, kRowColour, caption, rgb, 0, 0};
}
constexpr RowTemplate Text(const char* key, const char* caption) {
    return {key, kRowText, caption, 0, 0, 0};
}
constexpr RowTemplate Font(const char* key, const char* caption) {
    return {key, kRowFont, caption, 1, 0, 0};
}
constexpr RowTemplate Picture(const char* key, const char* caption) {
    return {key, kRowPicture, caption, 0, 0, 0};
}
constexpr RowTemplate File(const char* key, const char* caption, Link filter,
                           std::uint32_t flag = 0) {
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
    List("Clock Z-Order", "Z-Order часов", 0, 3, kPlacementList),
    Number("XPos", "XPos", 290),
    Number("YPos", "YPos", 230),
    List("Lock Mode", "Блокировка", 1, 3, kLockList),
    List("Tray Icon", "Значок в трее", 1, 5, kTrayIconList),
    List("Taskbar Position", "Положение в Панели задач", 1, 1, kTaskbarEndList),
    Bounded("Taskbar Priority", "Приоритет Панели задач", 5, 0, 10),
    Label("Настройки Часов"),
    // 10
    Switch("24 Hours Format", "Формат 24 часа", true),
    Switch("Suppres Zeros", "Подавлять нули", false),
    Switch("Blinking", "Мигание", true),
    Switch("Show Seconds", "Показывать секунды", true),
    List("AM/PM Position", "Положение AM/PM", 1, 2, kAmPmList),
    List("Say Time", "Произнести время", 1, 6, kSayTimeList, kRowFlag),
    {"Voice Language", kRowList + kRowFlag, "Язык Голоса", 13, 45, 0, Link::voiceLanguages},
    Label("Другие настройки"),
    {"Transparency", kRowTransparency + kRowFlag, "Прозрачность", 0, 0, 90},

    // 19
    Page("Встроенный Календарь"),
    Label("Настройки Календаря"),
    List("Show Build-in Calendar", "Показывать встроенный Календарь", 1, 3, kShowCalendarList),
    List("Calendar Z-Order", "Z-Order календаря", 0, 2, kPlacementList),
    Number("Calendar XPos", "XPos", 290),
    Number("Calendar YPos", "YPos", 230),
    List("Calendar Lock Mode", "Блокировка календаря", 1, 3, kLockList),
    List("Week Start At", "Неделя начинается с", 0, 1, kWeekStartList),
    List("Weekend Days", "Выходные", 0, 1, kWeekendList),
    List("Days of Week Show", "Вывод Дней недели", 1, 3, kWeekdayNamesList),
    Label("Тема Календаря"),
    // 30
    Picture("Calendar Background", "Фон Календаря"),
    Picture("Calendar Glass", "Стекло Календаря"),
    Picture("Current Day Background", "Фон \"Сегодня\""),
    Picture("Current Day Glass", "Стекло \"Сегодня\""),
    Rect("Days Box", "Область дней"),
    Rect("Week Box", "Область недели"),
    Point("Month PosXY", "Отступ месяца"),
    Point("Year PosXY", "Отступ года"),

    // 38
    Page("Календарь, Прочее"),
    Font("Days Font", "Шрифт дней"),
    // 40
    Colour("Days Color", "Цвет дней", 0x000000),
    Colour("Days Off Color", "Цвет выходных дней", 0x000000),
    Font("Today Font", "Шрифт \"Сегодня\""),
    Colour("Today Color", "Цвет \"Сегодня\"", 0x000000),
    Switch("Show Grayed Days", "Показывать дни других месяцев", true),
    Colour("Grayed Days Color", "Цвет дней других месяцев", 0x000000),
    Font("Days of the Week Font", "Шрифт дней недели"),
    Colour("Days of the Week Color", "Цвет дней недели", 0x000000),
    Colour("Days Off of the Week Color", "Цвет выходных дней недели", 0x000000),
    Switch("Days and Week Shadow", "Тень дней недели", true),
    // 50
    Colour("Days and Week Shadow Color", "Цвет тени дней недели", 0x000000),
    Font("Month Font", "Шрифт месяца"),
    Colour("Month Color", "Цвет месяца", 0x000000),
    Font("Year Font", "Шрифт года"),
    Colour("Year Color", "Цвет года", 0x000000),
    Switch("Month and Year Shadow", "Тень месяца и года", true),
    Colour("Month and Year Shadow Color", "Цвет тени месяца и года", 0x000000),

    // 57
    Page("Часы, Прочее"),
    Label("Фон часов"),
    List("Background Type", "Тип фона", 1, 2, kBackgroundList),
    // 60
    Colour("Background Color", "Цвет фона", 0xEEEEEE),
    Label("Шрифт и Цвета Часов"),
    Switch("Show Text Time", "Показывать время текстом", false),
    Text("User Time Format", "Формат пользователя"),
    Font("Text Font", "Шрифт текста"),
    Colour("Text Color", "Цвет текста", 0x555555),
    Switch("Shadow", "Тень", true),
    Colour("Shadow Color", "Цвет тени", 0x888888),
    Bounded("Shadow Deep", "Глубина тени", 1, 1, 10),
    Number("TextOffsetX", "Отступ X"),
    // 70
    Number("TextOffsetY", "Отступ Y"),
    Label("Граница Часов"),
    Colour("Border Color", "Цвет границы", 0x555555),
    Bounded("Border Width", "Толщина границы", 1, 1, 6),

    // 74
    Page("Сигналы и Будильники"),
    Label("Режим Сигнала"),
    List("Play Chimes", "Сигнал звучит", 1, 2, kChimesList, kRowFlag),
    Label("Настройки Сигнала"),
    Picture("Chime Icon", "Значок Сигнала"),
    Number("ChimeOffsetX", "Отступ X"),
    // 80
    Number("ChimeOffsetY", "Отступ Y"),
    List("Chime Position", "Положение Сигнала", 0, 2, kIconPositionList),
    Label("Звуковой файл Сигнала"),
    File("Chime Wave File", "Звуковой файл Сигнала", Link::waveFilter, kRowFlag),
    Label("Настройки Будильника"),
    Picture("Alarm Icon", "Значок Будильника"),
    Number("AlarmOffsetX", "Отступ X"),
    Number("AlarmOffsetY", "Отступ Y"),
    List("Alarm Position", "Положение Будильника", 0, 2, kIconPositionList),
    Label("Звуковой файл Будильника"),
    // 90
    File("Alarm Wave File", "Звуковой файл Будильника", Link::waveFilter, kRowFlag),

    // 91
    Page("Неделя, Дни и Ночи"),
    Label("Настройки Недели"),
    List("Week Skin Start At", "Картинка \"7 Дней\" начинаются с", 0, 1, kWeekStartList),
    Picture("7 Days Background", "Фон \"7 Дней\""),
    Picture("7 Days Skin", "Картинка \"7 Дней\""),
    Picture("Today Background", "Фон \"Сегодня\""),
    Picture("Today Glass", "Стекло \"Сегодня\""),
    Number("WeekOffsetX", "Отступ X"),
    Number("WeekOffsetY", "Отступ Y"),
    // 100
    Label("Настройки Дней и Ночей"),
    Picture("Day Icon", "Значок Дня"),
    Picture("Night Icon", "Значок Ночи"),
    Bounded("Days Start Hour", "Час начала Дня", 6, 0, 23),
    Bounded("Nights Start Hour", "Час начала Ночи", 18, 0, 23),
    Number("DaysNightsOffsetX", "Отступ X"),
    Number("DaysNightsOffsetY", "Отступ Y"),
    List("Day and Night Position", "Положение Дня и Ночи", 0, 1, kLayerList),

    // 108
    Page("Тема"),
    Label("Настройки темы*"),
    // 110
    Picture("Number 0 Skin", "Картинка \"Цифра 0\""),
    Switch("Use Smart Skins Search*", "Использовать Умный Поиск Тем*", true),
    Label("Настройки вывода"),
    Number("OffsetX", "Отступ X"),
    Number("OffsetY", "Отступ Y"),
    Number("Kerning", "Кернинг", 0, 40),
    Picture("Kerning Skin", "Тема кернинга"),
    Label("Основная тема для оконного режима"),
    Picture("Main Skin", "Основная картинка"),
    Picture("Glass Skin", "Картинка стекла"),
    // 120
    Label("Тема для режима \"Панель задач\""),
    File("Taskbar Skin", "Тема \"Панель задач\"", Link::pictureFilter),
    Number("TaskOffset", "Отступ слева и справа"),
    Label("* Включите Умный Поиск Тем"),
    Label("для лёгкой загрузки всех тем."),
    Label("Детали - About/Tickwell."),

    // 126
    Page("Цифры*"),
    Label("Картинки Часов/Минут"),
    Picture("Number 1 Skin*", "Картинка \"Цифра 1\"*"),
    Picture("Number 2 Skin*", "Картинка \"Цифра 2\"*"),
    // 130
    Picture("Number 3 Skin*", "Картинка \"Цифра 3\"*"),
    Picture("Number 4 Skin*", "Картинка \"Цифра 4\"*"),
    Picture("Number 5 Skin*", "Картинка \"Цифра 5\"*"),
    Picture("Number 6 Skin*", "Картинка \"Цифра 6\"*"),
    Picture("Number 7 Skin*", "Картинка \"Цифра 7\"*"),
    Picture("Number 8 Skin*", "Картинка \"Цифра 8\"*"),
    Picture("Number 9 Skin*", "Картинка \"Цифра 9\"*"),
    Label("Картинка \"Без цифры\"*"),
    Picture("No Number Skin*", "Картинка \"Без цифры\"*"),
    Label("* Включите Умный Поиск Тем"),
    // 140
    Label("для лёгкой загрузки всех тем."),
    Label("Детали - About/Tickwell."),

    // 142
    Page("Символы*"),
    Label("Картинки Точки/Без точек"),
    Picture("Dots Skin*", "Картинка \"Точки\"*"),
    Picture("No Dots Skin*", "Картинка \"Без точек\"*"),
    Label("Запятая перед секундами"),
    Picture("Comma Skin*", "Картинка \"Запятая\"*"),
    Label("Символы AM/PM"),
    Picture("AM Skin*", "Картинка AM*"),
    // 150
    Picture("PM Skin*", "Картинка PM*"),
    Picture("24H Skin*", "Картинка 24Ч*"),
    Number("24HOffsetX", "Отступ X"),
    Number("24HOffsetY", "Отступ Y"),
    Label("Левая/Правая стороны"),
    Picture("Left Side Skin*", "Картинка Левой стороны*"),
    Picture("Right Side Skin*", "Картинка Правой стороны*"),
    Label("* Включите Умный Поиск Тем"),
    Label("для лёгкой загрузки всех тем."),
    Label("Детали - About/Tickwell."),

    // 160
    Page("Секунды*"),
    Label("Картинки для секунд"),
    Picture("Second 0 Skin*", "Картинка \"Секунда 0\"*"),
    Picture("Second 1 Skin*", "Картинка \"Секунда 1\"*"),
    Picture("Second 2 Skin*", "Картинка \"Секунда 2\"*"),
    Picture("Second 3 Skin*", "Картинка \"Секунда 3\"*"),
    Picture("Second 4 Skin*", "Картинка \"Секунда 4\"*"),
    Picture("Second 5 Skin*", "Картинка \"Секунда 5\"*"),
    Picture("Second 6 Skin*", "Картинка \"Секунда 6\"*"),
    Picture("Second 7 Skin*", "Картинка \"Секунда 7\"*"),
    // 170
    Picture("Second 8 Skin*", "Картинка \"Секунда 8\"*"),
    Picture("Second 9 Skin*", "Картинка \"Секунда 9\"*"),
    Label("Положение"),
    Number("SecOffsetX", "Отступ X"),
    Number("SecOffsetY", "Отступ Y"),
    Label("* Включите Умный Поиск Тем"),
    Label("для лёгкой загрузки всех тем."),
    Label("Детали - About/Tickwell."),

    // 178
    Page("Декоративное*"),
    Label("Настройки Декоративного"),
    // 180
    Picture("Decorative 0 Skin*", "Картинка \"Декоративное 0\"*"),
    Picture("Decorative 1 Skin*", "Картинка \"Декоративное 1\"*"),
    Picture("Decorative 2 Skin*", "Картинка \"Декоративное 2\"*"),
    Picture("Decorative 3 Skin*", "Картинка \"Декоративное 3\"*"),
    Picture("Decorative 4 Skin*", "Картинка \"Декоративное 4\"*"),
    Picture("Decorative 5 Skin*", "Картинка \"Декоративное 5\"*"),
    Picture("Decorative 6 Skin*", "Картинка \"Декоративное 6\"*"),
    Picture("Decorative 7 Skin*", "Картинка \"Декоративное 7\"*"),
    Picture("Decorative 8 Skin*", "Картинка \"Декоративное 8\"*"),
    Picture("Decorative 9 Skin*", "Картинка \"Декоративное 9\"*"),
    // 190
    Label("Положение"),
    Number("DecOffsetX", "Отступ X"),
    Number("DecOffsetY", "Отступ Y"),
    Label("* Включите Умный Поиск Тем"),
    Label("для лёгкой загрузки всех тем."),
    Label("Детали - About/Tickwell."),
};
static_assert(std::size(kRowTemplates) == kSettingRowCount);

std::uintptr_t Address(const void* object) {
    return reinterpret_cast<std::uintptr_t>(object);
}

} // namespace

SettingsTable NewSettingsTable() noexcept {
    SettingsTable table;
    for (int i = 0; i < kSettingRowCount; ++i) {
        const RowTemplate& from = kRowTemplates[i];
        table.rows[i] = {from.key, from.type, from.caption, from.value, from.data1, from.data2};
    }
    for (int i = 0; i < kVoiceLanguageCount; ++i)
        table.voiceLanguages[i] = kVoiceLanguageLower[i];
    return table;
}

void LinkSettingsRows(SettingsTable& table) noexcept {
    table.filters = {kWaveFilterDescription, kWaveFilterPattern, kPictureFilterDescription,
                     kPictureFilterPattern};
    for (int i = 0; i < kSettingRowCount; ++i) {
        const RowTemplate& from = kRowTemplates[i];
        SettingRow& row = table.rows[i];
        switch (from.link) {
            case Link::none: break;
            case Link::options: row.data2 = Address(from.options); break;
            case Link::voiceLanguages: row.data2 = Address(table.voiceLanguages); break;
            case Link::waveFilter:
                row.value = Address(&table.filters.waveDescription);
                row.data1 = Address(&table.filters.wavePattern);
                break;
            case Link::pictureFilter:
                row.value = Address(&table.filters.pictureDescription);
                row.data1 = Address(&table.filters.picturePattern);
                break;
        }
    }
}

} // namespace tw
