// The settings pages and the loader each hold a default for every key. They agree, row by row,
// except where the pages deliberately propose something else; those differences are listed
// here by name, each with its reason, and nowhere else.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "config/settings_table.h"
#include "loader_rig.h"

namespace tw {
namespace {

enum class ReadKind { Int, Bool, Hex, Text, Font, Rect, Point };

const char* KindName(ReadKind kind) {
    switch (kind) {
        case ReadKind::Int: return "int";
        case ReadKind::Bool: return "bool";
        case ReadKind::Hex: return "hex";
        case ReadKind::Text: return "text";
        case ReadKind::Font: return "font";
        case ReadKind::Rect: return "rect";
        case ReadKind::Point: return "point";
    }
    return "?";
}

struct LoaderRead {
    ReadKind kind;
    std::int64_t fallback; // what a missing key gives; 0 for the kinds without one
};

// The store the loader reads, noting the default it passes with the first read of each key of
// the plugin's own section.
class DefaultsSeen : public fakes::FakeConfig {
public:
    std::map<std::string, LoaderRead> reads;

    bool BeginRead(const char* section) override {
        section_ = section;
        return FakeConfig::BeginRead(section);
    }
    void SelectSection(const char* section) override {
        section_ = section;
        FakeConfig::SelectSection(section);
    }
    std::int32_t ReadInt(const char* key, std::int32_t fallback) override {
        Note(key, ReadKind::Int, fallback);
        return FakeConfig::ReadInt(key, fallback);
    }
    bool ReadBool(const char* key, bool fallback) override {
        Note(key, ReadKind::Bool, fallback ? 1 : 0);
        return FakeConfig::ReadBool(key, fallback);
    }
    std::uint32_t ReadHex(const char* key, std::uint32_t fallback) override {
        Note(key, ReadKind::Hex, fallback);
        return FakeConfig::ReadHex(key, fallback);
    }
    void ReadString(const char* key, char* buffer, int size) override {
        Note(key, ReadKind::Text, 0);
        FakeConfig::ReadString(key, buffer, size);
    }
    void ReadFont(const char* key, HostFont& font) override {
        Note(key, ReadKind::Font, 0);
        FakeConfig::ReadFont(key, font);
    }
    void ReadRect(const char* key, HostRect& rect) override {
        Note(key, ReadKind::Rect, 0);
        FakeConfig::ReadRect(key, rect);
    }
    void ReadPoint(const char* key, HostPoint& point) override {
        Note(key, ReadKind::Point, 0);
        FakeConfig::ReadPoint(key, point);
    }

private:
    void Note(const char* key, ReadKind kind, std::int64_t fallback) {
        if (section_ == kPluginName)
            reads.emplace(key, LoaderRead{kind, fallback});
    }
    std::string section_;
};

// One start that reads every key the loader knows: the calendar with its own picture (its
// look is read, not borrowed) and the clock docked (its margins are read).
std::map<std::string, LoaderRead> LoaderDefaults() {
    testing::LoaderRig rig;
    DefaultsSeen cfg;
    rig.AddPicture("cal.png", 150, 120);
    cfg.Set(kPluginName, "Calendar Background", "cal.png");
    rig.AddPicture("main.png", 100, 30);
    cfg.Set(kPluginName, "Main Skin", "main.png");
    cfg.Set(kPluginName, "Clock Z-Order", "3");
    LoadServices services{cfg,          rig.messages, &rig.hostSettings, rig.files,
                          rig.pictures, rig.fonts,    &rig.faceText};
    LoadClockConfig(*rig.config, *rig.skins, *rig.alarms, services);
    return cfg.reads;
}

// How the loader reads a key of the row's type.
ReadKind KindOfRow(std::uint32_t type) {
    switch (type % kRowFlag) {
        case kRowSwitch: return ReadKind::Bool;
        case kRowColour: return ReadKind::Hex;
        case kRowText:
        case kRowPicture:
        case kRowFilteredFile: return ReadKind::Text;
        case kRowFont: return ReadKind::Font;
        case kRowRect: return ReadKind::Rect;
        case kRowPoint: return ReadKind::Point;
        default: return ReadKind::Int;
    }
}

// The defaults the pages propose on purpose, unlike the value a missing key gives.
struct AllowedDifference {
    const char* key;
    std::int64_t table;
    std::int64_t loader;
    const char* why;
};

const AllowedDifference kAllowedDifferences[] = {
    {"Clock Z-Order", 0, 1, "the page proposes the desktop; a clock without the key is a window"},
    {"Calendar Z-Order", 0, 1, "as the clock's: the page proposes the desktop"},
    {"Voice Language", 13, 36, "the page proposes english; a clock without the key speaks russian"},
    {"Week Start At", 0, 1,
     "the page proposes Monday; a calendar without the key starts on Sunday"},
    {"Weekend Days", 0, 1, "the page proposes the two-day weekend; without the key only Sunday"},
    {"Week Skin Start At", 0, 1, "as \"Week Start At\", for the week-day pictures"},
    {"OffsetX", 0, 10, "the page proposes no margin; a skin without the key keeps 10 pixels"},
    {"OffsetY", 0, 10, "as \"OffsetX\""},
};

const AllowedDifference* AllowedFor(const std::string& key) {
    for (const AllowedDifference& d : kAllowedDifferences)
        if (key == d.key)
            return &d;
    return nullptr;
}

// The loader's own keys that have no row: the run state kept between starts.
bool IsRunStateKey(const std::string& key) {
    static const std::set<std::string> state = {"Stay Visible", "Say24H",    "Talked",
                                                "PlayedChime",  "LangCache", "AlarmPlaying"};
    auto numbered = [&](const std::string& prefix, const std::string& suffix) {
        if (key.size() != prefix.size() + 1 + suffix.size() || key.rfind(prefix, 0) != 0)
            return false;
        const char n = key[prefix.size()];
        return n >= '0' && n <= '9' && key.compare(prefix.size() + 1, suffix.size(), suffix) == 0;
    };
    return state.count(key) == 1 || numbered("Play Alarm ", "") ||
           numbered("Alarm ", " Time (24H Format)") || numbered("Message ", "");
}

class SettingDefaults : public ::testing::Test {
protected:
    std::unique_ptr<SettingsTable> table_ = std::make_unique<SettingsTable>(NewSettingsTable());
    std::map<std::string, LoaderRead> loader_ = LoaderDefaults();
};

TEST_F(SettingDefaults, EveryRowMatchesTheLoaderButTheListedDifferences) {
    std::set<std::string> differing;
    for (int i = 0; i < kSettingRowCount; ++i) {
        const SettingRow& row = table_->rows[i];
        if (row.key == nullptr)
            continue;
        const std::string key = row.key;
        auto read = loader_.find(key);
        ASSERT_NE(read, loader_.end())
            << "row " << i << ": the loader never reads \"" << key << "\"";
        const ReadKind kind = KindOfRow(row.type);
        EXPECT_EQ(read->second.kind, kind) << key << ": read as " << KindName(read->second.kind)
                                           << ", shown as " << KindName(kind);
        // A font row's value is the host's flag, and fonts default to the host's own font.
        if (kind == ReadKind::Font)
            continue;
        const std::int64_t shown = row.value;
        if (const AllowedDifference* allowed = AllowedFor(key)) {
            EXPECT_EQ(shown, allowed->table) << key;
            EXPECT_EQ(read->second.fallback, allowed->loader) << key;
            differing.insert(key);
            continue;
        }
        EXPECT_EQ(shown, read->second.fallback) << "row " << i << " \"" << key << "\"";
    }
    // Every listed difference names a row; none is left over.
    EXPECT_EQ(differing.size(), std::size(kAllowedDifferences));
}

TEST_F(SettingDefaults, EveryKeyTheLoaderReadsHasARowOrIsRunState) {
    std::set<std::string> rows;
    for (int i = 0; i < kSettingRowCount; ++i)
        if (table_->rows[i].key)
            rows.insert(table_->rows[i].key);
    for (const auto& [key, read] : loader_)
        EXPECT_TRUE(rows.count(key) == 1 || IsRunStateKey(key)) << "\"" << key << "\"";
}

} // namespace
} // namespace tw
