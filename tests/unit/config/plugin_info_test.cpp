/*
 * Checks how voice pack files in a folder become marks on the settings table, and what the
 * completed plugin record says. A file name gives a language index, the indexes fill a set, and
 * CompletePluginInfo applies that set to the table it is handed, so a later call sees what earlier
 * ones left there. The list of languages is read back both through its settings row and through
 * VoiceLanguageEntry. Further cases cover the search pattern for the packs and its length limits.
 */
#include "config/plugin_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {
namespace {

// The table keeps one heap address for the whole test, because completion stores addresses of the
// table's own arrays inside it.
std::unique_ptr<SettingsTable> FreshTable() {
    return std::make_unique<SettingsTable>(NewSettingsTable());
}

// The languages a folder holding these files marks, as the DLL's scan does.
VoiceLanguageSet FolderOf(const std::vector<std::string>& files) {
    VoiceLanguageSet set;
    // An index of -1 means no language and would write before the array; 0 is a real language, so
    // the check is >= 0 and not > 0.
    for (const std::string& name : files)
        if (int language = VoicePackLanguage(name); language >= 0)
            set.installed[language] = true;
    return set;
}

// The whole name has to match: a letter more or less, a space on either side or a second extension
// gives -1.
TEST(VoicePackLanguage, MatchesUpperCaseNameAndTalkInAnyCase) {
    struct Case {
        const char* file;
        int language;
    } cases[] = {
        {"RUSSIAN.Talk", 36},
        {"russian.talk", 36},
        {"Russian.TALK", 36},
        {"AFRIKAANS.Talk", 0},
        {"ENGLISH.Talk", 13},
        {"UKRAINIAN.Talk", 45},
        {"HINDONESIAN.Talk", 25},
        {"THAI.Talk", 43},
        {"RUSSIAN.Talk.bak", -1},
        {"RUSSIAN.wav", -1},
        {"RUSSIAN", -1},
        {".Talk", -1},
        {"", -1},
        {"RUSSIANS.Talk", -1},
        {"RUSSIA.Talk", -1},
        {"RUSSIAN .Talk", -1},
        {" RUSSIAN.Talk", -1},
        {"RUSSIAN.Tal", -1},
        {"KLINGON.Talk", -1},
        {"RUSSIAN.Talk ", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VoicePackLanguage(c.file), c.language) << '"' << c.file << '"';
}

// The path is cut after its last backslash before the folder and pattern are added. The longest
// path accepted has 3 + 257 = 260 characters; one more is refused.
TEST(VoicePackSearchPattern, ListsPluginsBesideTheModule) {
    struct Case {
        std::string module;
        bool fits;
        const char* pattern;
    } cases[] = {
        {"C:\\Torvane\\Torvane.exe", true, "C:\\Torvane\\Plugins\\*.Talk"},
        {"C:\\Program Files\\Torvane\\bin\\shell.exe", true,
         "C:\\Program Files\\Torvane\\bin\\Plugins\\*.Talk"},
        {"C:\\shell.exe", true, "C:\\Plugins\\*.Talk"},
        {"Torvane.exe", true, "Torvane.exePlugins\\*.Talk"}, // no backslash: the whole name
        {"", true, "Plugins\\*.Talk"},
        {"C:\\" + std::string(257, 'a'), true, "C:\\Plugins\\*.Talk"}, // 260 characters
        {"C:\\" + std::string(258, 'a'), false, ""},                   // longer than a path may be
    };
    for (const auto& c : cases) {
        char out[400];
        // The filler bytes prove that a refused path leaves an empty string behind and not
        // whatever the buffer held.
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(VoicePackSearchPattern(c.module, out, sizeof out), c.fits) << c.module;
        EXPECT_STREQ(out, c.pattern) << c.module;
    }
}

TEST(VoicePackSearchPattern, RefusesAPatternLongerThanTheBuffer) {
    const std::string module = "C:\\Torvane\\Torvane.exe"; // pattern: 25 characters
    // 25 characters and the terminating zero take 26 bytes, so 26 just fits and 25 is refused
    // outright, with no shortened pattern left in the buffer.
    char out[26];
    EXPECT_TRUE(VoicePackSearchPattern(module, out, 26));
    EXPECT_STREQ(out, "C:\\Torvane\\Plugins\\*.Talk");
    EXPECT_FALSE(VoicePackSearchPattern(module, out, 25));
    EXPECT_STREQ(out, "");
    // A size of 0 leaves no room even for the terminator, so just the result is checked here.
    EXPECT_FALSE(VoicePackSearchPattern(module, out, 0));
}

TEST(PluginInfoLanguages, InstalledLanguagesReadInCapitalsFromThenOn) {
    auto table = FreshTable();
    const char* const* list = nullptr;

    PluginInfo* info = CompletePluginInfo(*table, FolderOf({"Tickwell.dll", "Alarms.plc"}));
    // The address is taken once and reused after the later calls: they change the entries in
    // place, so whoever already holds the list sees the new capitals.
    list = reinterpret_cast<const char* const*>(info->rows[16].data2);
    for (int i = 0; i < kVoiceLanguageCount; ++i)
        EXPECT_STREQ(list[i], kVoiceLanguageLower[i]) << i;

    CompletePluginInfo(*table, FolderOf({"RUSSIAN.Talk", "Tickwell.dll"}));
    for (int i = 0; i < kVoiceLanguageCount; ++i)
        EXPECT_STREQ(list[i], i == kRussianVoiceLanguage ? "RUSSIAN" : kVoiceLanguageLower[i]) << i;
    EXPECT_STREQ(VoiceLanguageEntry(*table, kRussianVoiceLanguage), "RUSSIAN");

    // The pack is gone, the mark stays; a second pack adds its own.
    CompletePluginInfo(*table, FolderOf({"english.talk"}));
    EXPECT_STREQ(list[kRussianVoiceLanguage], "RUSSIAN");
    EXPECT_STREQ(list[13], "ENGLISH");
    EXPECT_STREQ(list[12], "dutch");
    CompletePluginInfo(*table, FolderOf({}));
    EXPECT_STREQ(VoiceLanguageEntry(*table, kRussianVoiceLanguage), "RUSSIAN");
    EXPECT_STREQ(VoiceLanguageEntry(*table, 13), "ENGLISH");
}

TEST(PluginInfoLanguages, AFolderWithEveryPackMarksAllLanguages) {
    std::vector<std::string> files;
    for (const char* name : kVoiceLanguageUpper)
        files.push_back(std::string(name) + ".Talk");
    files.push_back("README.txt");
    auto table = FreshTable();
    CompletePluginInfo(*table, FolderOf(files));
    for (int i = 0; i < kVoiceLanguageCount; ++i)
        EXPECT_STREQ(VoiceLanguageEntry(*table, i), kVoiceLanguageUpper[i]) << i;
}

// The 46 languages have indexes 0 to 45. An index just outside gives an empty string, not a null
// pointer, which EXPECT_STREQ would tell apart.
TEST(PluginInfoLanguages, EntriesOutsideTheListReadEmpty) {
    auto table = FreshTable();
    EXPECT_STREQ(VoiceLanguageEntry(*table, 0), "afrikaans");
    EXPECT_STREQ(VoiceLanguageEntry(*table, 45), "ukrainian");
    EXPECT_STREQ(VoiceLanguageEntry(*table, -1), "");
    EXPECT_STREQ(VoiceLanguageEntry(*table, 46), "");
}

TEST(PluginInfoDescription, NamesVersionHelpAlarmHelpAndCredits) {
    auto table = FreshTable();
    std::string text = CompletePluginInfo(*table, {})->description;
    const std::string alarmHelp =
        "Используйте 24-часовой формат ( [0-23] : [0-59] ).\r\n\r\nПримеры:\r\n   18:45\t- "
        "Будильник звонит в 06:45 PM.\r\n   1:5\t- Будильник звонит в 01:05 AM.\r\n   "
        "0:45\t- Будильник звонит в 12:45 AM.\r\n   6:0\t- Будильник звонит в 06:00 AM.\r\n";
    // 223 is the number of characters, so this holds only where each Cyrillic letter takes one
    // byte; in UTF-8 the text would be longer.
    ASSERT_EQ(alarmHelp.size(), 223u);

    EXPECT_EQ(text.rfind("Tickwell v2.5\r\n", 0), 0u);
    // The alarm help divides the description. Before it, the first line takes 15 characters (8 + 1
    // + 4 + 2 for the line break); after it, the credits start past the 2 characters of the
    // leading break, the help itself and the 4 of the double break.
    std::size_t help = text.find("\r\n" + alarmHelp + "\r\n\r\n");
    ASSERT_NE(help, std::string::npos);
    std::string about = text.substr(15, help - 15);
    std::string credits = text.substr(help + 2 + alarmHelp.size() + 4);
    EXPECT_EQ(about.rfind("Tickwell", 0), 0u);
    EXPECT_NE(credits.find("Torvane"), std::string::npos);

    // The reference sections the help is there for.
    for (const char* needle : {"am/pm", "ampm", "dddd", "\\r", "*", "Tickwell0.bmp",
                               "TickwellD.bmp", "Tickwell0s.bmp", "Alarms.plc", ".Talk", "PNG"})
        EXPECT_NE(about.find(needle), std::string::npos) << needle;
    for (const char* language : kVoiceLanguageLower)
        EXPECT_NE(about.find(language), std::string::npos) << language;
}

TEST(PluginInfoCalls, RepeatedCallsGiveTheSameRecordAndTable) {
    auto table = FreshTable();
    PluginInfo* first = CompletePluginInfo(*table, FolderOf({"RUSSIAN.Talk"}));
    // Both calls return the same address, so the earlier state must be copied by value; comparing
    // through first would compare the record with itself.
    const PluginInfo infoBefore = *first;
    const std::string descriptionBefore = first->description;
    auto rowsBefore = std::make_unique<SettingsTable>(*table);

    PluginInfo* second = CompletePluginInfo(*table, FolderOf({"RUSSIAN.Talk"}));
    EXPECT_EQ(second, first);
    EXPECT_EQ(std::memcmp(&infoBefore, second, sizeof(PluginInfo)), 0);
    // Rows hold addresses as numbers, so equal bytes also show that the second call stored the
    // same addresses.
    EXPECT_EQ(std::memcmp(rowsBefore->rows, table->rows, sizeof table->rows), 0);
    EXPECT_EQ(std::memcmp(rowsBefore->voiceLanguages, table->voiceLanguages,
                          sizeof table->voiceLanguages),
              0);
    EXPECT_EQ(second->description, descriptionBefore);
}

} // namespace
} // namespace tw
