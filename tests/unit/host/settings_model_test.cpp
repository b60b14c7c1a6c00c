// The settings window's decisions, on the plugin's own descriptor table.
#include "settings_model.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "config/plugin_info.h"
#include "config/settings_table.h"

namespace shell {
namespace {

// Every page of the real table as the window draws it, Russian in the plugin's files.
class SettingsOfTheClock : public ::testing::Test {
protected:
    // Each step feeds the next: the installed voices complete the table's info, the info becomes
    // rows, and the rows are grouped into pages. Only the Russian voice is marked as installed, so
    // a test can tell it from the other languages.
    void SetUp() override {
        tw::VoiceLanguageSet installed;
        installed.installed[tw::kRussianVoiceLanguage] = true;
        const tw::PluginInfo* info = tw::CompletePluginInfo(*table_, installed);
        rows_ = RowsOfInfo(*info);
        pages_ = BuildPages(rows_, "Tickwell");
        // byKey_ holds addresses inside pages_, so pages_ must not be changed once this loop has
        // run. Rows with an empty key cannot be looked up this way.
        for (const SettingsPage& page : pages_)
            for (const SettingsField& field : page.fields)
                if (!field.source.key.empty())
                    byKey_[field.source.key] = &field;
    }
    // A key the table does not have makes at() throw, so a misspelt key fails the test at once.
    const SettingsField& Key(const std::string& key) const { return *byKey_.at(key); }

    // Declared first and so destroyed last: the table outlives the rows and pages made from it.
    std::unique_ptr<tw::SettingsTable> table_ =
        std::make_unique<tw::SettingsTable>(tw::NewSettingsTable());
    std::vector<SettingsRow> rows_;
    std::vector<SettingsPage> pages_;
    std::map<std::string, const SettingsField*> byKey_;
};

TEST(SettingsControls, TheLowByteOfTheTypeChoosesTheControl) {
    // Bits above the low byte do not affect the control: 281 is 256 + 25, a slider, 272 is 256 +
    // 16, a list like plain 16, and 512 + 1 is a switch like 1. Types without a control of their
    // own come out as Unknown.
    struct Case {
        std::uint32_t type;
        SettingsControl want;
    } cases[] = {
        {26, SettingsControl::Page},   {19, SettingsControl::Label},
        {1, SettingsControl::Switch},  {2, SettingsControl::Number},
        {11, SettingsControl::Number}, {281, SettingsControl::Slider},
        {16, SettingsControl::List},   {272, SettingsControl::List},
        {6, SettingsControl::Colour},  {7, SettingsControl::Text},
        {12, SettingsControl::Font},   {14, SettingsControl::File},
        {283, SettingsControl::File},  {22, SettingsControl::Rect},
        {29, SettingsControl::Point},  {3, SettingsControl::Unknown},
        {0, SettingsControl::Unknown}, {512 + 1, SettingsControl::Switch},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControlOfType(c.type), c.want) << c.type;
}

TEST_F(SettingsOfTheClock, OnePagePerPageRowWithEveryOtherRowOnIt) {
    const std::vector<std::string> titles = {"Общие",
                                             "Встроенный Календарь",
                                             "Календарь, Прочее",
                                             "Часы, Прочее",
                                             "Сигналы и Будильники",
                                             "Неделя, Дни и Ночи",
                                             "Тема",
                                             "Цифры*",
                                             "Символы*",
                                             "Секунды*",
                                             "Декоративное*"};
    ASSERT_EQ(pages_.size(), titles.size());
    // One counter runs through all pages: a page row takes a number, then each field on it takes
    // the next. A row that is lost, doubled or moved breaks the sequence from there on.
    int expectedRow = 0;
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        EXPECT_EQ(pages_[p].title, titles[p]);
        EXPECT_EQ(pages_[p].row, expectedRow++);
        for (const SettingsField& field : pages_[p].fields) {
            EXPECT_EQ(field.row, expectedRow++) << "rows stay in table order";
            EXPECT_NE(field.control, SettingsControl::Unknown) << field.row;
            EXPECT_EQ(field.source.caption, rows_[field.row].caption);
        }
        // The window has room for the longest page without scrolling.
        EXPECT_LE(PageHeight(pages_[p]), 450) << pages_[p].title;
    }
    // Eleven page rows and 185 fields; a change to the number of rows in the table has to be
    // matched here.
    EXPECT_EQ(expectedRow, 196);
}

TEST_F(SettingsOfTheClock, BoundsListsAndFiltersComeFromTheRows) {
    struct Case {
        const char* key;
        SettingsControl control;
        bool bounded;
        int low, high;
        bool flagged;
    } cases[] = {
        {"XPos", SettingsControl::Number, false, 0, 0, false},
        {"Kerning", SettingsControl::Number, true, 0, 40, false}, // type 2 with bounds
        {"Border Width", SettingsControl::Number, true, 1, 6, false},
        {"Taskbar Priority", SettingsControl::Number, true, 0, 10, false},
        {"Transparency", SettingsControl::Slider, true, 0, 90, true},
        {"Clock Z-Order", SettingsControl::List, true, 0, 3, false},
        {"Calendar Z-Order", SettingsControl::List, true, 0, 2, false},
        {"Say Time", SettingsControl::List, true, 0, 6, true},
        {"Voice Language", SettingsControl::List, true, 0, 45, true},
        {"Chime Wave File", SettingsControl::File, false, 0, 0, true},
        {"Days Box", SettingsControl::Rect, false, 0, 0, false},
        {"Month PosXY", SettingsControl::Point, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        const SettingsField& f = Key(c.key);
        EXPECT_EQ(f.control, c.control) << c.key;
        EXPECT_EQ(f.bounded, c.bounded) << c.key;
        // The limits count only for a bounded row, so the zeros given for the others are not
        // compared.
        if (c.bounded) {
            EXPECT_EQ(f.low, c.low) << c.key;
            EXPECT_EQ(f.high, c.high) << c.key;
        }
        EXPECT_EQ(f.flagged, c.flagged) << c.key;
    }
    EXPECT_EQ(Key("Calendar Z-Order").source.options,
              (std::vector<std::string>{"На Рабочем столе", "Обычное", "Поверх всех окон"}));
    EXPECT_EQ(Key("Clock Z-Order").source.options.back(), "Панель задач");
    const std::vector<std::string>& languages = Key("Voice Language").source.options;
    // A list's bounds are positions among its options, so bounds 0 to 45 go with 46 languages. The
    // assert stops the test before the indexing below could run past a shorter list.
    ASSERT_EQ(languages.size(), 46u);
    EXPECT_EQ(languages[36], "RUSSIAN"); // installed: in capitals, as the table marks it
    EXPECT_EQ(languages[13], "english");
    EXPECT_EQ(Key("Alarm Wave File").source.filterName, "Wave Files (*.wav)");
    EXPECT_EQ(Key("Taskbar Skin").source.filterPattern, "*.bmp;*.jpg;*.png;*.3pic;");
    EXPECT_EQ(Key("Main Skin").source.filterName, ""); // 14: the shell's own picture filter
}

TEST_F(SettingsOfTheClock, ControlsStartWithTheStoredValueOrTheRowsDefault) {
    // An empty optional means the key is absent from the file. An absent and a malformed value
    // both give the row's default: 12px is not a whole number, so XPos shows 290. Readable values
    // come out in one written form, 000000 as 0 and #ff0000 as FF0000, and a font gets its
    // left-out fields filled in. Free text keeps even its outer blanks.
    struct Case {
        const char* key;
        std::optional<std::string> stored;
        const char* want;
    } cases[] = {
        {"Blinking", std::nullopt, "1"},
        {"Blinking", "000000", "0"},
        {"Blinking", "yes", "1"},
        {"Suppres Zeros", "maybe", "0"}, // malformed: the default
        {"XPos", "-12", "-12"},
        {"XPos", "12px", "290"},
        {"Lock Mode", std::nullopt, "1"},
        {"Voice Language", std::nullopt, "13"}, // the row's default, not the loader's
        {"Background Color", std::nullopt, "EEEEEE"},
        {"Text Color", "#ff0000", "FF0000"},
        {"Text Font", std::nullopt, ""},
        {"Text Font", "Arial,12", "Arial,12,400,0,1,0"},
        {"Text Font", "Arial,0", ""}, // size 0: no font set
        {"Days Box", "10, 20,150,120", "10,20,150,120"},
        {"Days Box", "10,20,150", ""},
        {"Month PosXY", "60,12", "60,12"},
        {"User Time Format", "  hh:nn ", "  hh:nn "},
        {"Main Skin", std::nullopt, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InitialValue(Key(c.key), c.stored), c.want)
            << c.key << " " << c.stored.value_or("(absent)");
}

TEST_F(SettingsOfTheClock, ValuesTheFileCannotTakeAreRefusedInWords) {
    // Bounds are inclusive, so 1 and 6 pass for Border Width and 7 does not, and text that is no
    // number gets a different message from a number out of range. An empty text is accepted for a
    // font or a rectangle, where it means none is set, but not for a number.
    struct Case {
        const char* key;
        const char* text;
        const char* error; // "" when accepted
    } cases[] = {
        {"Border Width", "6", ""},
        {"Border Width", "1", ""},
        {"Border Width", "7", "«Толщина границы»: допустимы числа от 1 до 6, а введено 7."},
        {"Border Width", "0", "«Толщина границы»: допустимы числа от 1 до 6, а введено 0."},
        {"Border Width", "six", "«Толщина границы»: введите целое число."},
        {"XPos", "-5000", ""},
        {"XPos", "", "«XPos»: введите целое число."},
        {"Voice Language", "46", "«Язык Голоса»: допустимы числа от 0 до 45, а введено 46."},
        {"Text Color", "12G", "«Цвет текста»: это не цвет."},
        {"Text Font", "", ""},
        {"Text Font", "Arial", "«Шрифт текста»: это не шрифт."},
        {"Days Box", "", ""},
        {"Days Box", "1,2,,4", "«Область дней»: введите четыре целых числа."},
        {"Month PosXY", "1,x", "«Отступ месяца»: введите два целых числа."},
        {"User Time Format", "a\r\nb", "«Формат пользователя»: текст в одну строку."},
    };
    for (const Case& c : cases) {
        const auto error = CheckValue(Key(c.key), c.text);
        EXPECT_EQ(error.value_or(""), c.error) << c.key << " " << c.text;
    }
    // Texts fit the plugin's buffers of 262 bytes.
    EXPECT_FALSE(CheckValue(Key("Main Skin"), std::string(261, 'a')).has_value());
    // The last byte of the buffer is for the terminator, which leaves 261 for the text.
    EXPECT_EQ(CheckValue(Key("Main Skin"), std::string(262, 'a')).value_or(""),
              "«Основная картинка»: не длиннее 261 знаков, а введено 262.");
}

TEST_F(SettingsOfTheClock, ApplyWritesOnlyTheChangedKeysEachInItsKind) {
    // fields, initial and current run in parallel: position i in each is the same setting, so the
    // three lists must keep one order and one length.
    std::vector<const SettingsField*> fields;
    for (const char* key : {"Shadow", "Background Type", "Background Color", "Border Width",
                            "Text Font", "XPos", "Days Box", "Main Skin"})
        fields.push_back(&Key(key));
    const std::vector<std::string> initial = {"1", "1", "EEEEEE", "1", "", "290", "", ""};
    std::vector<std::string> current = {"0",   "0", "112233",      "6", "Arial,12,700,0,204,0",
                                        "290", "",  "Skins\\a.png"};
    const ApplyPlan plan = PlanApply(fields, initial, current);
    ASSERT_TRUE(plan.error.empty()) << plan.error;
    ASSERT_EQ(plan.writes.size(), 6u); // XPos and Days Box did not change
    // The kind follows the row, not the value: Shadow and Background Type both go from 1 to 0, yet
    // one is written as Hex and the other as Int. Members a kind does not use stay zero or empty.
    // Background Color keeps 0x112233 as typed, although StoresSystemColour holds for it, so
    // PlanApply does not swap red and blue.
    struct Want {
        const char* key;
        WriteKind kind;
        std::int32_t number;
        std::uint32_t hex;
        const char* text;
    } want[] = {
        {"Shadow", WriteKind::Hex, 0, 0, ""},
        {"Background Type", WriteKind::Int, 0, 0, ""},
        {"Background Color", WriteKind::Hex, 0, 0x112233, ""},
        {"Border Width", WriteKind::Int, 6, 0, ""},
        {"Text Font", WriteKind::Text, 0, 0, "Arial,12,700,0,204,0"},
        {"Main Skin", WriteKind::Text, 0, 0, "Skins\\a.png"},
    };
    for (std::size_t i = 0; i < plan.writes.size(); ++i) {
        const SettingsWrite& w = plan.writes[i];
        EXPECT_EQ(w.key, want[i].key);
        EXPECT_EQ(w.kind, want[i].kind) << w.key;
        EXPECT_EQ(w.number, want[i].number) << w.key;
        EXPECT_EQ(w.hex, want[i].hex) << w.key;
        EXPECT_EQ(w.text, want[i].text) << w.key;
    }

    // One value the file cannot take: nothing at all is written.
    current[3] = "7";
    // Position 3 is Border Width, whose bounds are 1 to 6. The other five changes are still good,
    // yet they are held back too, so a refused apply is not carried out by halves.
    const ApplyPlan refused = PlanApply(fields, initial, current);
    EXPECT_TRUE(refused.writes.empty());
    EXPECT_EQ(refused.errorRow, Key("Border Width").row);
    EXPECT_NE(refused.error.find("от 1 до 6"), std::string::npos);

    EXPECT_TRUE(PlanApply(fields, initial, initial).writes.empty());
}

TEST(SettingsColours, TwoKeysKeepTheSystemsOrder) {
    EXPECT_TRUE(StoresSystemColour("Background Color"));
    EXPECT_TRUE(StoresSystemColour("Border Color"));
    EXPECT_FALSE(StoresSystemColour("Text Color"));
    // Red 11 and blue 33 change places and green 22 stays. Swapping twice gives the first value
    // back, so one function serves both directions.
    EXPECT_EQ(SwapRedBlue(0x112233u), 0x332211u);
    EXPECT_EQ(SwapRedBlue(SwapRedBlue(0xA1B2C3u)), 0xA1B2C3u);
}

TEST(SettingsPages, RowsBeforeTheFirstPageGetAPageNamedAfterThePlugin) {
    // A row list may begin without a page row; the label then needs a page made for it, titled
    // with the name passed in. An empty list makes no page at all.
    SettingsRow label;
    label.type = 19;
    label.caption = "Привет";
    const std::vector<SettingsPage> pages = BuildPages({label}, "Other");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].title, "Other");
    EXPECT_EQ(pages[0].fields.size(), 1u);
    EXPECT_TRUE(BuildPages({}, "Other").empty());
}

} // namespace
} // namespace shell
