/*
 * Pins the content of the settings table row by row: keys, types, captions, defaults, ranges and
 * option lists. The fixture builds a table and completes it with no voice packs, and the tests
 * then read the rows through the returned record. The meaning of a row's value, data1 and data2
 * depends on its type: they may be a default with its bounds, an index into a list of texts, or
 * addresses of cells that lead to file filters. The last test takes a table before completion, to
 * show which addresses are filled in only by that step.
 */
#include "config/plugin_info.h"
#include "config/settings_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace tw {
namespace {

// For a list row, data2 holds the address of an array of strings, kept as an integer. Use it on
// list rows only; in a number row the same field is an upper bound.
const char* const* ListOf(const SettingRow& row) {
    return reinterpret_cast<const char* const*>(row.data2);
}

// One step further than a plain text address: the number is the address of a pointer, and that
// pointer leads to the text.
const char* CellText(std::uintptr_t cell) {
    return *reinterpret_cast<const char* const*>(cell);
}

// Turns a null key into a comparable string, since building a std::string from a null pointer is
// not allowed.
std::string Text(const char* text) {
    return text ? text : "(null)";
}

// One table completed once, as the host first sees it.
class SettingsTableTest : public ::testing::Test {
protected:
    // The table member is built before SetUp runs, and each test gets its own fixture, so no test
    // sees another's changes.
    void SetUp() override { info_ = CompletePluginInfo(*table_, VoiceLanguageSet{}); }
    const SettingRow& Row(int i) const { return info_->rows[i]; }

    // Held through a pointer because the completed record and rows point back into this very
    // object.
    std::unique_ptr<SettingsTable> table_ = std::make_unique<SettingsTable>(NewSettingsTable());
    PluginInfo* info_ = nullptr;
};

TEST_F(SettingsTableTest, PluginRecordNamesThePluginAndItsRows) {
    EXPECT_EQ(info_, &table_->info);
    EXPECT_EQ(info_->size, sizeof(PluginInfo));
    EXPECT_STREQ(info_->name, "Tickwell");
    // Compares addresses, not letters: the section is the same string object as the name.
    EXPECT_EQ(info_->section, info_->name);
    EXPECT_EQ(info_->rowCount, 196u);
    EXPECT_EQ(info_->rows, table_->rows);
    EXPECT_EQ(info_->description, table_->description);
}

TEST_F(SettingsTableTest, EachPageRowOpensItsPage) {
    struct Case {
        int row;
        const char* caption;
    } pages[] = {
        {0, "Общие"},
        {19, "Встроенный Календарь"},
        {38, "Календарь, Прочее"},
        {57, "Часы, Прочее"},
        {74, "Сигналы и Будильники"},
        {91, "Неделя, Дни и Ночи"},
        {108, "Тема"},
        {126, "Цифры*"},
        {142, "Символы*"},
        {160, "Секунды*"},
        {178, "Декоративное*"},
    };
    // Collects the listed rows so that the loop below can check the other direction too: a page
    // row that is missing from the list also fails.
    std::set<int> pageRows;
    for (const auto& c : pages) {
        EXPECT_EQ(Row(c.row).type, kRowPage) << c.row;
        EXPECT_STREQ(Row(c.row).caption, c.caption) << c.row;
        pageRows.insert(c.row);
    }
    for (int i = 0; i < kSettingRowCount; ++i)
        EXPECT_EQ(Row(i).type == kRowPage, pageRows.count(i) == 1) << i;
}

TEST_F(SettingsTableTest, PageAndLabelRowsHaveNoKeyAndNoValues) {
    int labels = 0;
    for (int i = 0; i < kSettingRowCount; ++i) {
        const SettingRow& row = Row(i);
        ASSERT_NE(row.caption, nullptr) << i;
        // Rows of every other type store a setting, so they need a key that is not empty. The null
        // check comes first because strlen must not get a null pointer.
        if (row.type != kRowPage && row.type != kRowLabel) {
            ASSERT_NE(row.key, nullptr) << i;
            EXPECT_GT(std::strlen(row.key), 0u) << i;
            continue;
        }
        // The comparison counts as 1 or 0, so this adds up the label rows.
        labels += row.type == kRowLabel;
        EXPECT_EQ(row.key, nullptr) << i;
        EXPECT_EQ(row.value, 0u) << i;
        EXPECT_EQ(row.data1, 0u) << i;
        EXPECT_EQ(row.data2, 0u) << i;
    }
    EXPECT_EQ(labels, 44);
    // The label above "No Number Skin*" repeats that row's caption.
    EXPECT_EQ(Row(137).type, kRowLabel);
    EXPECT_STREQ(Row(137).caption, "Картинка \"Без цифры\"*");
    EXPECT_STREQ(Row(138).caption, Row(137).caption);
}

TEST_F(SettingsTableTest, EveryKeyIsUsedOnce) {
    std::set<std::string> keys;
    for (int i = 0; i < kSettingRowCount; ++i)
        if (Row(i).key) {
            // insert reports false in second when the key is already there, which names the
            // duplicate at once.
            EXPECT_TRUE(keys.insert(Row(i).key).second) << Row(i).key;
        }
    // Of 196 rows, 11 open pages and 44 are labels; neither kind has a key, which leaves 141
    // distinct keys.
    EXPECT_EQ(keys.size(), 196u - 11u - 44u);
}

TEST_F(SettingsTableTest, RowsAreStoredInPageOrder) {
    struct Case {
        int row;
        const char* key;
        // Types are written as plain numbers here, so a changed constant shows up as a failure.
        // For example, 281 on "Transparency" is the transparency type 25 with the flag 256 added.
        std::uint32_t type;
        const char* caption;
        std::uintptr_t value, data1, data2;
    } cases[] = {
        {1, nullptr, 19, "Расположение Часов", 0, 0, 0},
        {3, "XPos", 2, "XPos", 290, 0, 0},
        {4, "YPos", 2, "YPos", 230, 0, 0},
        {8, "Taskbar Priority", 11, "Приоритет Панели задач", 5, 0, 10},
        {10, "24 Hours Format", 1, "Формат 24 часа", 1, 0, 0},
        {11, "Suppres Zeros", 1, "Подавлять нули", 0, 0, 0},
        {18, "Transparency", 281, "Прозрачность", 0, 0, 90},
        {23, "Calendar XPos", 2, "XPos", 290, 0, 0},
        {30, "Calendar Background", 14, "Фон Календаря", 0, 0, 0},
        {32, "Current Day Background", 14, "Фон \"Сегодня\"", 0, 0, 0},
        {34, "Days Box", 22, "Область дней", 0, 0, 0},
        {37, "Year PosXY", 29, "Отступ года", 0, 0, 0},
        {39, "Days Font", 12, "Шрифт дней", 1, 0, 0},
        {48, "Days Off of the Week Color", 6, "Цвет выходных дней недели", 0, 0, 0},
        {56, "Month and Year Shadow Color", 6, "Цвет тени месяца и года", 0, 0, 0},
        {60, "Background Color", 6, "Цвет фона", 0xEEEEEE, 0, 0},
        {63, "User Time Format", 7, "Формат пользователя", 0, 0, 0},
        {65, "Text Color", 6, "Цвет текста", 0x555555, 0, 0},
        {67, "Shadow Color", 6, "Цвет тени", 0x888888, 0, 0},
        {68, "Shadow Deep", 11, "Глубина тени", 1, 1, 10},
        {73, "Border Width", 11, "Толщина границы", 1, 1, 6},
        {82, nullptr, 19, "Звуковой файл Сигнала", 0, 0, 0},
        {93, "Week Skin Start At", 16, "Картинка \"7 Дней\" начинаются с", 0, 1, 0},
        {103, "Days Start Hour", 11, "Час начала Дня", 6, 0, 23},
        {104, "Nights Start Hour", 11, "Час начала Ночи", 18, 0, 23},
        {110, "Number 0 Skin", 14, "Картинка \"Цифра 0\"", 0, 0, 0},
        {111, "Use Smart Skins Search*", 1, "Использовать Умный Поиск Тем*", 1, 0, 0},
        {113, "OffsetX", 2, "Отступ X", 0, 0, 0},
        {115, "Kerning", 2, "Кернинг", 0, 0, 40},
        {122, "TaskOffset", 2, "Отступ слева и справа", 0, 0, 0},
        {124, nullptr, 19, "для лёгкой загрузки всех тем.", 0, 0, 0},
        {128, "Number 1 Skin*", 14, "Картинка \"Цифра 1\"*", 0, 0, 0},
        {136, "Number 9 Skin*", 14, "Картинка \"Цифра 9\"*", 0, 0, 0},
        {151, "24H Skin*", 14, "Картинка 24Ч*", 0, 0, 0},
        {156, "Right Side Skin*", 14, "Картинка Правой стороны*", 0, 0, 0},
        {162, "Second 0 Skin*", 14, "Картинка \"Секунда 0\"*", 0, 0, 0},
        {171, "Second 9 Skin*", 14, "Картинка \"Секунда 9\"*", 0, 0, 0},
        {174, "SecOffsetY", 2, "Отступ Y", 0, 0, 0},
        {180, "Decorative 0 Skin*", 14, "Картинка \"Декоративное 0\"*", 0, 0, 0},
        {189, "Decorative 9 Skin*", 14, "Картинка \"Декоративное 9\"*", 0, 0, 0},
        {192, "DecOffsetY", 2, "Отступ Y", 0, 0, 0},
        {195, nullptr, 19, "Детали - About/Tickwell.", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const SettingRow& row = Row(c.row);
        EXPECT_EQ(Text(row.key), Text(c.key)) << c.row;
        EXPECT_EQ(row.type, c.type) << c.row;
        EXPECT_STREQ(row.caption, c.caption) << c.row;
        EXPECT_EQ(row.value, c.value) << c.row;
        EXPECT_EQ(row.data1, c.data1) << c.row;
        // A list row's data2 is an address that is known only at run time, so the 0 given for
        // "Week Skin Start At" is a filler; ListRowsPointIntoTheOneOptionArray checks such lists.
        if (c.type != kRowList) {
            EXPECT_EQ(row.data2, c.data2) << c.row;
        }
    }
}

// Row 130, for instance, is the third of the first run: i is 2, the digit is '0' + 1 + 2 = '3',
// and the key must be "Number 3 Skin*". That run starts at 1 because "Number 0 Skin" sits at row
// 110, on another page and without the asterisk.
TEST_F(SettingsTableTest, RunsOfLikeRowsDifferOnlyInTheDigit) {
    struct Run {
        int first, count;
        const char* key;     // '#' stands for the digit
        const char* caption; // likewise
        int firstDigit;
    } runs[] = {
        {128, 9, "Number # Skin*", "Картинка \"Цифра #\"*", 1},
        {162, 10, "Second # Skin*", "Картинка \"Секунда #\"*", 0},
        {180, 10, "Decorative # Skin*", "Картинка \"Декоративное #\"*", 0},
    };
    for (const auto& run : runs)
        for (int i = 0; i < run.count; ++i) {
            std::string key = run.key, caption = run.caption;
            char digit = static_cast<char>('0' + run.firstDigit + i);
            key[key.find('#')] = digit;
            caption[caption.find('#')] = digit;
            const SettingRow& row = Row(run.first + i);
            EXPECT_EQ(Text(row.key), key);
            EXPECT_EQ(row.caption, caption);
            EXPECT_EQ(row.type, kRowPicture);
        }
}

TEST_F(SettingsTableTest, ValuesFollowTheRowType) {
    for (int i = 0; i < kSettingRowCount; ++i) {
        const SettingRow& row = Row(i);
        // The flag is masked off first, so flagged and plain rows of one type obey the same rules.
        switch (row.type & ~kRowFlag) {
            // A switch holds 0 or 1 and, like a colour, has no extra data, hence the fall into the
            // next case.
            case kRowSwitch: EXPECT_LE(row.value, 1u) << i; [[fallthrough]];
            case kRowColour:
                EXPECT_EQ(row.data1, 0u) << i;
                EXPECT_EQ(row.data2, 0u) << i;
                break;
            case kRowFont:
                EXPECT_EQ(row.value, 1u) << i;
                // An OR of unsigned fields is 0 only when each of them is 0.
                EXPECT_EQ(row.data1 | row.data2, 0u) << i;
                break;
            case kRowText:
            case kRowPicture:
            case kRowRect:
            case kRowPoint: EXPECT_EQ(row.value | row.data1 | row.data2, 0u) << i; break;
            case kRowNumber:
            case kRowBoundedNumber:
            case kRowTransparency:
                EXPECT_LE(row.data1, row.value) << i;
                // An upper bound of 0 means there is none: "XPos" defaults to 290 with data2 at 0,
                // while "Kerning" has to stay within 0 to 40.
                if (row.data2 != 0) {
                    EXPECT_LE(row.value, row.data2) << i;
                }
                break;
            // Here data1 is the highest index of the list, not the number of entries, so a default
            // equal to it is still valid.
            case kRowList: EXPECT_LE(row.value, row.data1) << i; break;
            case kRowPage:
            case kRowLabel:
            case kRowFilteredFile: break;
            // A new row type fails here until its rule is added to this switch.
            default: ADD_FAILURE() << "row " << i << " has type " << row.type;
        }
    }
}

TEST_F(SettingsTableTest, SixRowsCarryTheFlag) {
    std::set<std::string> flagged;
    for (int i = 0; i < kSettingRowCount; ++i)
        if (Row(i).type & kRowFlag)
            flagged.insert(Row(i).key);
    // Compares whole sets, so a flag that is missing and a flag too many both fail.
    EXPECT_EQ(flagged,
              (std::set<std::string>{"Say Time", "Voice Language", "Transparency", "Play Chimes",
                                     "Chime Wave File", "Alarm Wave File"}));
    EXPECT_EQ(Row(18).type, kRowTransparency + kRowFlag);
}

// Each list is a stretch of kOptionTexts that starts at data2 and ends at index data1. Row 5 with
// 3 as its highest index therefore offers four texts, list[0] to list[3].
TEST_F(SettingsTableTest, ListRowsPointIntoTheOneOptionArray) {
    struct Case {
        int row;
        std::uint32_t value, highest;
        const char* first; // entry 0 of the row's list
        const char* last;  // the entry of the highest index
    } cases[] = {
        {2, 0, 3, "На Рабочем столе", "Панель задач"},
        {5, 1, 3, "Разблокировано", "Приэрак"},
        {6, 1, 5, "Нет", "Жёлтый"},
        {7, 1, 1, "Слева (Сверху)", "Справа (Снизу)"},
        {14, 1, 2, "Показывать слева", "Не показывать"},
        {15, 1, 6, "Только по запросу", "Каждые 5 Минут"},
        {21, 1, 3, "Никогда", "Всегда"},
        {22, 0, 2, "На Рабочем столе", "Поверх всех окон"},
        {25, 1, 3, "Разблокировано", "Приэрак"},
        {26, 0, 1, "Понедельника", "Воскресенья"},
        {27, 0, 1, "Суббота и Воскресенье", "Воскресенье"},
        {28, 1, 3, "Только первая буква", "Полностью"},
        {59, 1, 2, "Цвет", "Нет"},
        {76, 1, 2, "Никогда", "Количество часов"},
        {81, 0, 2, "Отступ X Слева", "Возле символа AM/PM"},
        {88, 0, 2, "Отступ X Слева", "Возле символа AM/PM"},
        {93, 0, 1, "Понедельника", "Воскресенья"},
        {107, 0, 1, "Передний план", "Задний план"},
    };
    for (const auto& c : cases) {
        const SettingRow& row = Row(c.row);
        ASSERT_EQ(row.type & ~kRowFlag, kRowList) << c.row;
        EXPECT_EQ(row.value, c.value) << c.row;
        // These checks end the test on failure, because the lines below use the highest index to
        // read from the list; a wrong address or length would read outside the array.
        ASSERT_EQ(row.data1, c.highest) << c.row;
        const char* const* list = ListOf(row);
        ASSERT_GE(list, kOptionTexts) << c.row;
        ASSERT_LT(list + c.highest, kOptionTexts + kOptionTextCount) << c.row;
        EXPECT_STREQ(list[0], c.first) << c.row;
        EXPECT_STREQ(list[c.highest], c.last) << c.row;
    }
    // Every list but the languages is among the cases.
    int lists = 0;
    for (int i = 0; i < kSettingRowCount; ++i)
        lists += (Row(i).type & ~kRowFlag) == kRowList;
    // The languages are the one list left out, since their entries live in the table itself and
    // not in kOptionTexts.
    EXPECT_EQ(lists, static_cast<int>(std::size(cases)) + 1);
}

TEST_F(SettingsTableTest, RowsWithTheSameListShareItsEntries) {
    // Equal data2 means the same address, so a text edited for one row of a pair changes for the
    // other as well.
    struct Pair {
        int a, b;
    } pairs[] = {{2, 22}, {5, 25}, {26, 93}, {81, 88}};
    for (const auto& p : pairs)
        EXPECT_EQ(Row(p.a).data2, Row(p.b).data2) << p.a << " " << p.b;
    // The calendar offers only the first three placements.
    EXPECT_EQ(Row(2).data1, 3u);
    // With 2 as the highest index, the calendar stops before entry 3, "Панель задач", which the
    // clock's row still offers.
    EXPECT_EQ(Row(22).data1, 2u);
}

// The lists are stretches of one array, so a text inserted or dropped moves every entry after it.
// Samples spread from index 0 to 48 catch such a shift, and they compare the spelling exactly.
TEST_F(SettingsTableTest, OptionArrayKeepsItsTextsAsWritten) {
    struct Case {
        int index;
        const char* text;
    } cases[] = {
        {0, "На Рабочем столе"},  {7, "Приэрак"},
        {11, "Зелёный"},          {16, "Показывать слева"},
        {22, "Каждые 20 Минут"},  {27, "При наведени мыши на часы"},
        {33, "Воскресенье"},      {40, "Нет"},
        {43, "Количество часов"}, {46, "Возле символа AM/PM"},
        {48, "Задний план"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(kOptionTexts[c.index], c.text) << c.index;
}

TEST_F(SettingsTableTest, VoiceLanguageRowOffersTheLanguageList) {
    const SettingRow& row = Row(16);
    EXPECT_STREQ(row.key, "Voice Language");
    EXPECT_EQ(row.type, kRowList + kRowFlag);
    EXPECT_STREQ(row.caption, "Язык Голоса");
    EXPECT_EQ(row.value, 13u); // "english", though the loader's default is "russian"
    // The highest index, so the list has 46 entries.
    EXPECT_EQ(row.data1, 45u);
    const char* const* list = ListOf(row);
    // The row must point at the table's own array, not at the constant names, because completion
    // replaces entries there when a pack is found.
    ASSERT_EQ(list, table_->voiceLanguages);
    EXPECT_STREQ(list[0], "afrikaans");
    EXPECT_STREQ(list[13], "english");
    EXPECT_STREQ(list[kRussianVoiceLanguage], "russian");
    EXPECT_STREQ(list[45], "ukrainian");
}

// In these rows value leads to the description of the filter and data1 to its pattern, each
// through a cell in the table. data2 stays 0.
TEST_F(SettingsTableTest, FileRowsReachTheirFilterThroughCells) {
    struct Case {
        int row;
        const char* key;
        std::uint32_t type;
        const char* description;
        const char* pattern;
    } cases[] = {
        {83, "Chime Wave File", 283, "Wave Files (*.wav)", "*.wav;"},
        {90, "Alarm Wave File", 283, "Wave Files (*.wav)", "*.wav;"},
        {121, "Taskbar Skin", 27, "Pictures (*.bmp;*.jpg;*.png;*.3pic)",
         "*.bmp;*.jpg;*.png;*.3pic;"},
    };
    for (const auto& c : cases) {
        const SettingRow& row = Row(c.row);
        EXPECT_STREQ(row.key, c.key) << c.row;
        EXPECT_EQ(row.type, c.type) << c.row;
        EXPECT_STREQ(CellText(row.value), c.description) << c.row;
        EXPECT_STREQ(CellText(row.data1), c.pattern) << c.row;
        EXPECT_EQ(row.data2, 0u) << c.row;
    }
    // Both sound rows go through the same two cells, so one change to the wave filter reaches
    // both.
    EXPECT_EQ(Row(83).value, Row(90).value);
    EXPECT_EQ(Row(83).data1, Row(90).data1);
    EXPECT_EQ(Row(83).value, reinterpret_cast<std::uintptr_t>(&table_->filters.waveDescription));
}

// NewSettingsTable returns the table by value and it is then moved to the heap, so an address of
// its own parts taken earlier would point at the old place. That is why lists, filters and the row
// pointer wait for CompletePluginInfo.
TEST(SettingsTable, FreshTableHasNoAddressesYet) {
    auto table = std::make_unique<SettingsTable>(NewSettingsTable());
    EXPECT_EQ(table->info.rows, nullptr);
    EXPECT_EQ(table->filters.waveDescription, nullptr);
    for (int i = 0; i < kSettingRowCount; ++i)
        if ((table->rows[i].type & ~kRowFlag) == kRowList) {
            EXPECT_EQ(table->rows[i].data2, 0u) << i;
        }
    // EXPECT_EQ on two char pointers compares addresses: each entry starts as the very constant
    // from the lower-case list, not as a copy of it.
    for (int i = 0; i < kVoiceLanguageCount; ++i)
        EXPECT_EQ(table->voiceLanguages[i], kVoiceLanguageLower[i]) << i;
}

} // namespace
} // namespace tw
