#include "base/plugin_path.h"

#include <gtest/gtest.h>

#include <string>

namespace tw {
namespace {

TEST(ComposePluginFilePath, PutsTheNameIntoPluginsBesideTheModule) {
    struct Case {
        const char* module;
        const char* name;
        const char* path;
    } cases[] = {
        {"C:\\Torvane\\Torvane.exe", "Alarms.plc", "C:\\Torvane\\Plugins\\Alarms.plc"},
        {"C:\\Torvane.exe", "ENGLISH.Talk", "C:\\Plugins\\ENGLISH.Talk"},
        {"D:\\a\\b\\c\\host.dll", "x", "D:\\a\\b\\c\\Plugins\\x"},
        {"C:\\Torvane\\", "Alarms.plc", "C:\\Torvane\\Plugins\\Alarms.plc"},
        // Without a backslash the whole name comes first.
        {"Torvane.exe", "Alarms.plc", "Torvane.exePlugins\\Alarms.plc"},
        {"", "Alarms.plc", "Plugins\\Alarms.plc"},
        {"C:\\Torvane\\Torvane.exe", "", "C:\\Torvane\\Plugins\\"},
        // Forward slashes are not separators here.
        {"C:/Torvane/Torvane.exe", "a", "C:/Torvane/Torvane.exePlugins\\a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComposePluginFilePath(c.module, c.name), c.path) << c.module << " + " << c.name;
}

TEST(ComposePluginFilePath, RefusesPathsLongerThan260Characters) {
    const std::string folder = "C:\\" + std::string(200, 'f') + "\\"; // 204 characters
    const std::string module = folder + "Torvane.exe";
    const std::size_t room = kMaxPluginPath - folder.size() - 8; // 8: "Plugins\"

    EXPECT_EQ(ComposePluginFilePath(module, std::string(room, 'n')).size(), kMaxPluginPath);
    EXPECT_EQ(ComposePluginFilePath(module, std::string(room + 1, 'n')), "");
    // The module's own name may be long when its folder is short enough...
    EXPECT_EQ(ComposePluginFilePath(folder + std::string(56, 'm'), "a"), folder + "Plugins\\a");
    // ...but a module name over the limit is refused whatever follows.
    EXPECT_EQ(ComposePluginFilePath(folder + std::string(57, 'm'), "a"), "");
}

} // namespace
} // namespace tw
