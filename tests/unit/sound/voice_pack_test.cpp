/*
 * Checks how a voice pack is found, opened and listed. The names tested in a pack form a fixed
 * sequence, the held ones are joined into a string with blanks between them, and HasPhrase looks
 * names up in that string. LoadVoicePack frees the old pack and opens the new one in one go, while
 * RunPackLoad opens it on a separate port and ApplyPackLoad later puts the result in place. The
 * fakes record each free and open, so the tests can check their order as well as the outcome.
 */
#include "sound/voice_pack.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "config/settings_table.h"
#include "fakes/fake_files.h"
#include "fakes/fake_messages.h"
#include "sound/resource_cache.h"

namespace tw {
namespace {

// The names arrive as string views, so each is copied into a string before it is kept.
std::vector<std::string> Candidates() {
    std::vector<std::string> names;
    ForEachResourceCandidate([&](std::string_view name) { names.emplace_back(name); });
    return names;
}

TEST(ResourceCandidates, AreThe368TestsInOrder) {
    std::vector<std::string> names = Candidates();
    ASSERT_EQ(names.size(), 368u);
    // Each group's first and last names, at their places.
    const std::pair<std::size_t, const char*> kAt[] = {
        {0, "1A"},   {1, "1P"},    {23, "12P"}, {24, "0C"},  {25, "T0"},   {26, "0H"},
        {27, "H0"},  {123, "H24"}, {124, "0M"}, {125, "0N"}, {126, "0NN"}, {303, "59NN"},
        {304, "H0"}, {305, "M0"},  {306, "N0"}, {307, "J0"}, {308, "A0"},  {353, "A9"},
        {354, "0C"}, {355, "20X"}, {367, "TX"},
    };
    for (auto [index, name] : kAt)
        EXPECT_EQ(names[index], name) << index;

    std::map<std::string, int> counts;
    for (const std::string& name : names)
        ++counts[name];
    std::set<std::string> twice;
    for (auto& [name, count] : counts)
        if (count > 1)
            twice.insert(name);
    // These names occur in two groups, H0 for example at 27 and again at 304. A pack that holds
    // one of them therefore has it listed twice.
    EXPECT_EQ(twice, (std::set<std::string>{"H0", "H1", "H2", "H3", "H4", "H5", "H6", "H7", "H8",
                                            "H9", "0C"}));
}

std::string CacheOf(const std::set<std::string>& pack) {
    return BuildResourceCache([&](std::string_view name) { return pack.count(std::string(name)); });
}

TEST(BuildResourceCache, ListsHeldNamesBetweenBlanks) {
    // The string starts with two blanks and each name adds one after it, so an empty pack gives
    // just the two. 10X, ZZ and 1h are held in the last case but are not among the names asked
    // for.
    const struct {
        std::set<std::string> pack;
        const char* cache;
    } kCases[] = {
        {{"H1", "1H"}, "  1H H1 H1 "},
        {{"TI", "TX"}, "  TI TX "},
        {{}, "  "},
        {{"0C", "10X", "ZZ", "1h"}, "  0C 0C "},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(CacheOf(c.pack), c.cache);
}

TEST(HasPhrase, FindsWholeNamesOnly) {
    std::string cache = CacheOf({"H1", "1H"});
    EXPECT_TRUE(HasPhrase(cache, "1H"));
    EXPECT_TRUE(HasPhrase(cache, "H1"));
    // Each of these except the empty name occurs in the cache as plain text, even the pair with a
    // blank inside. A simple search for the text would wrongly find them.
    for (const char* absent : {"1", "H", "", " ", "1H H1"})
        EXPECT_FALSE(HasPhrase(cache, absent)) << '"' << absent << '"';
}

// A pack module of names only, with every call recorded.
class FakeModule : public VoiceModulePort {
public:
    bool SoundOutputExists() override { return soundOutput; }
    PackOpening Open(const std::string& path) override {
        calls.push_back("open " + path);
        // Only a successful opening makes the names visible. After Failed or Refused, HoldsWave
        // answers false for every name, and Free has the same effect.
        open = opening == PackOpening::Opened;
        return opening;
    }
    void Free() override {
        calls.push_back("free");
        open = false;
    }
    bool HoldsWave(std::string_view name) override {
        return open && names.count(std::string(name));
    }

    bool soundOutput = true;
    PackOpening opening = PackOpening::Opened;
    bool open = false;
    std::set<std::string> names{"TI", "TX"};
    std::vector<std::string> calls;
};

const char* Entry(int index) {
    // English's pack was seen, so its entry reads in capitals.
    return index == 10 ? "ENGLISH" : kVoiceLanguageLower[index];
}

struct LoadRig {
    // No pack file exists until a test adds one, so a load without that step takes the fallback.
    fakes::FakeFiles files{"C:\\Torvane\\Torvane.exe"};
    fakes::FakeMessages messages;
    FakeModule module;
    VoicePack pack;
    TalkFlags flags;
    ClockConfig config;

    void Load() { LoadVoicePack(pack, flags, config, module, files, messages, Entry); }
};

TEST(LoadVoicePack, OpensTheChosenLanguageAndListsIt) {
    LoadRig rig;
    rig.files.Add(rig.files.PluginFilePath("ENGLISH.Talk"));
    rig.config.voiceLanguage = 10;
    rig.Load();
    EXPECT_EQ(rig.pack.path, rig.files.PluginFilePath("ENGLISH.Talk"));
    // The old pack is freed before the new one is opened.
    EXPECT_EQ(rig.module.calls, (std::vector<std::string>{"free", "open " + rig.pack.path}));
    EXPECT_TRUE(rig.flags.voiceLoaded);
    EXPECT_TRUE(rig.flags.resourceCacheReady);
    EXPECT_EQ(rig.pack.resourceCache, "  TI TX ");
    EXPECT_EQ(rig.config.voiceLanguage, 10);
    EXPECT_TRUE(rig.messages.shown.empty());
}

TEST(LoadVoicePack, FallsBackToRussianWithoutTheFile) {
    LoadRig rig;
    rig.config.voiceLanguage = 40; // "spanish", no file
    rig.Load();
    EXPECT_EQ(rig.pack.path, rig.files.PluginFilePath("russian.Talk"));
    // The fallback is written back to the setting, so the choice that had no file is gone after
    // the load.
    EXPECT_EQ(rig.config.voiceLanguage, kRussianVoiceLanguage);
    // The fallback file is not tested: the loader finds out.
    EXPECT_EQ(rig.module.calls.back(), "open " + rig.pack.path);
    EXPECT_TRUE(rig.messages.shown.empty());
}

TEST(LoadVoicePack, WithoutSoundOutputLeavesThePackAlone) {
    LoadRig rig;
    // Starts as if a pack were in use, to show what the load changes: voiceLoaded is cleared,
    // while the list stays and the module is neither freed nor opened.
    rig.flags.voiceLoaded = true;
    rig.flags.resourceCacheReady = true;
    rig.pack.resourceCache = " ";
    rig.module.soundOutput = false;
    rig.Load();
    EXPECT_FALSE(rig.flags.voiceLoaded);
    EXPECT_TRUE(rig.flags.resourceCacheReady);
    EXPECT_TRUE(rig.module.calls.empty());
    EXPECT_EQ(rig.pack.resourceCache, " ");
}

TEST(LoadVoicePack, FailedOrRefusedLeavesSilenceAndKeepsTheOldList) {
    for (PackOpening opening : {PackOpening::Failed, PackOpening::Refused}) {
        LoadRig rig;
        rig.files.Add(rig.files.PluginFilePath("ENGLISH.Talk"));
        rig.config.voiceLanguage = 10;
        rig.flags.resourceCacheReady = true;
        rig.pack.resourceCache = "  TI ";
        rig.module.opening = opening;
        rig.Load();
        EXPECT_FALSE(rig.flags.voiceLoaded);
        // The old list stays ready after a failed load. Talk tasks may then still start, since
        // TalkTaskMayStart asks for the list and not for a loaded voice, but they stay silent.
        EXPECT_TRUE(rig.flags.resourceCacheReady);
        EXPECT_EQ(rig.pack.resourceCache, "  TI ");
        // Only a refused pack brings a message and is freed again after the opening. A failed one
        // passes without a word.
        if (opening == PackOpening::Refused) {
            EXPECT_EQ(rig.messages.shown,
                      (std::vector<std::string>{VoicePackErrorMessage("ENGLISH")}));
            EXPECT_EQ(rig.module.calls.back(), "free");
        } else {
            EXPECT_TRUE(rig.messages.shown.empty());
        }
    }
}

// The load thread's load: opened apart from the pack in use, put in place afterwards.
TEST(PackLoad, IsMadeApartAndPutInPlaceAfterwards) {
    const struct {
        const char* what;
        bool soundOutput;
        bool fileThere; // ENGLISH.Talk, the chosen language's pack
        PackOpening opening;
        // True for a failed or refused opening as well, since the old pack goes in these cases
        // too. Only missing sound output keeps it.
        bool replaces; // ApplyPackLoad: the pack in use goes
        bool loaded;
        const char* cache; // after the apply; the old list was "  TI "
        int language;      // "Voice Language" after the apply; 20 was chosen meanwhile
        const char* tried; // the file opened, "" for none
        bool told;         // the message
    } kCases[] = {
        {"opened", true, true, PackOpening::Opened, true, true, "  TI TX ", 20, "ENGLISH.Talk",
         false},
        {"fallback", true, false, PackOpening::Opened, true, true, "  TI TX ",
         kRussianVoiceLanguage, "russian.Talk", false},
        {"failed", true, true, PackOpening::Failed, true, false, "  TI ", 20, "ENGLISH.Talk",
         false},
        {"refused", true, true, PackOpening::Refused, true, false, "  TI ", 20, "ENGLISH.Talk",
         true},
        {"no sound output", false, true, PackOpening::Opened, false, false, "  TI ", 20, "", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        fakes::FakeFiles files{"C:\\Torvane\\Torvane.exe"};
        fakes::FakeMessages messages;
        if (c.fileThere)
            files.Add(files.PluginFilePath("ENGLISH.Talk"));
        FakeModule fresh;
        fresh.soundOutput = c.soundOutput;
        fresh.opening = c.opening;
        // The language is fixed when the load begins, here 10. What is chosen while it runs does
        // not affect which file is opened.
        PackLoad load = RunPackLoad(10, fresh, files, messages, Entry);
        // Nothing of the pack in use is touched: the fresh port only opens.
        std::vector<std::string> calls;
        // No free comes before the open, unlike in LoadVoicePack, because the pack in use belongs
        // to another port.
        if (*c.tried != '\0')
            calls.push_back("open " + files.PluginFilePath(c.tried));
        if (c.opening == PackOpening::Refused)
            calls.push_back("free");
        EXPECT_EQ(fresh.calls, calls);
        EXPECT_EQ(messages.shown.size(), c.told ? 1u : 0u);

        VoicePack pack{"old.Talk", "  TI "};
        TalkFlags flags;
        // Set beforehand, so a false after the apply shows that ApplyPackLoad cleared it.
        flags.voiceLoaded = true;
        flags.resourceCacheReady = true;
        int language = 20;
        // Of these cases only the fallback writes the language, replacing the 20 chosen meanwhile
        // with Russian. In the others the later choice is kept.
        EXPECT_EQ(ApplyPackLoad(load, pack, flags, language), c.replaces);
        EXPECT_EQ(flags.voiceLoaded, c.loaded);
        EXPECT_TRUE(flags.resourceCacheReady);
        EXPECT_EQ(pack.resourceCache, c.cache);
        // The path names the file that was tried even if it did not open, while the list still
        // comes from the old pack.
        EXPECT_EQ(pack.path, *c.tried ? files.PluginFilePath(c.tried) : "old.Talk");
        EXPECT_EQ(language, c.language);
    }
}

TEST(VoiceLanguageOfName, AnyCaseOfAListedName) {
    // The whole name has to match: a shortened one, one with a letter too many and an index
    // written as digits all give nullopt.
    const struct {
        const char* name;
        std::optional<int> index;
    } kCases[] = {
        {"afrikaans", 0},       {"English", 13},
        {"ENGLISH", 13},        {"russian", kRussianVoiceLanguage},
        {"ukrainian", 45},      {"", std::nullopt},
        {"engl", std::nullopt}, {"englishh", std::nullopt},
        {"36", std::nullopt},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(VoiceLanguageOfName(c.name), c.index) << '"' << c.name << '"';
}

TEST(VoicePackErrorMessage, NamesTheLanguage) {
    // The language name goes into the text as it is passed, and the lines are parted by CR LF.
    EXPECT_EQ(VoicePackErrorMessage("RUSSIAN"),
              "Ошибка при загрузке файла RUSSIAN.talk .\r\nГоворящие часы будут отключены.\r\n"
              "Извините!");
}

} // namespace
} // namespace tw
