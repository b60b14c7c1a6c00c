// One start with a complete skin laid out like the default one: a digit
// strip, tagged files for every other glyph, ten seconds and ten decorative
// frames, and every plain picture. Reports how many file checks and picture
// loads the start costs.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>

#include "loader_rig.h"

namespace tw {
namespace {

using testing::LoaderRig;

void DefaultLayoutSkin(LoaderRig& rig) {
    const std::string folder = "Skins\\Default\\";
    auto smart = [&](const char* key, const std::string& tag) {
        std::string name = folder + "Tickwell" + tag + ".png";
        rig.AddPicture(name, 22, 38);
        rig.Set(key, name);
    };
    smart("Number 0 Skin", "0");
    for (const char* tag : {"_", "D", "N", "C", "A", "P", "H", "L", "R"}) {
        static const std::map<std::string, const char*> keys = {
            {"_", "No Number Skin*"}, {"D", "Dots Skin*"},      {"N", "No Dots Skin*"},
            {"C", "Comma Skin*"},     {"A", "AM Skin*"},        {"P", "PM Skin*"},
            {"H", "24H Skin*"},       {"L", "Left Side Skin*"}, {"R", "Right Side Skin*"}};
        smart(keys.at(tag), tag);
    }
    for (int n = 0; n < 10; ++n) {
        std::string d = std::to_string(n);
        smart(("Second " + d + " Skin*").c_str(), d + "s");
        smart(("Decorative " + d + " Skin*").c_str(), d + "d");
    }
    for (const char* key : {"Main Skin", "Glass Skin", "Kerning Skin", "Taskbar Skin", "Chime Icon",
                            "Alarm Icon", "7 Days Background", "7 Days Skin", "Today Background",
                            "Today Glass", "Day Icon", "Night Icon", "Calendar Background",
                            "Calendar Glass", "Current Day Background", "Current Day Glass"}) {
        std::string name = folder + key + ".png";
        rig.AddPicture(name, 200, 76);
        rig.Set(key, name);
    }
    rig.Set("Show Build-in Calendar", "3");
}

TEST(LoadFigures, DefaultLayoutSkin) {
    LoaderRig rig;
    DefaultLayoutSkin(rig);
    rig.Load();

    std::size_t loads = rig.pictures.Loads().size();
    std::size_t loaded = rig.pictures.LoadedNames().size();
    std::size_t checks = rig.files.Checks().size();
    std::cout << "[figures] file checks " << checks << ", picture loads " << loads << " (" << loaded
              << " loaded), name blocks " << rig.pictures.BlockSizes().size() << ", font handles "
              << rig.fonts.MadeFonts().size() << ", writes " << rig.cfg.WriteTransactions() << "\n";
    RecordProperty("file_checks", static_cast<int>(checks));
    RecordProperty("picture_loads", static_cast<int>(loads));

    // A consistent skin starts silently and rewrites none of its names.
    EXPECT_TRUE(rig.messages.shown.empty());
    EXPECT_TRUE(rig.OtherWrites().empty());
    EXPECT_EQ(rig.skins->decorativeLast, 9);
    EXPECT_TRUE(rig.config->useSmartSearch);
    // Every picture but the nine strip digits loads.
    EXPECT_EQ(loaded, loads - 9);
}

} // namespace
} // namespace tw
