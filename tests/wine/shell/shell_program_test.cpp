// Torvane.exe and its builds: version resources, a whole timed run with a
// plugin, a screenshot and a log, its command line and its settings.
#include <cstring>

#include "shell_test_support.h"

namespace {

using shelltest::BinFile;
using shelltest::LogFind;
using shelltest::RunProgram;

// "1.9.2.0", or "none" without version information.
std::string FileVersion(const std::string& path) {
    DWORD ignored = 0;
    // Zero stands for any failure to find version information, so a file that does not exist gives
    // "none" too.
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0) {
        return "none";
    }
    std::vector<char> data(size);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The block named "\" holds the fixed part of the version information. fixed then points into
    // data, so data must live as long as it is read.
    if (!GetFileVersionInfoA(path.c_str(), 0, size, data.data()) ||
        !VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length)) {
        return "unreadable";
    }
    return std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
           std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
           std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." +
           std::to_string(LOWORD(fixed->dwFileVersionLS));
}

std::string OwnPath() {
    char path[MAX_PATH] = {};
    // A null module means the program of this process, here the test program itself.
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

TEST(ShellProgram, EachBuildCarriesItsVersion) {
    struct Case {
        std::string path, version;
    };
    const Case cases[] = {
        {BinFile("Torvane.exe"), "1.9.2.0"},
        {BinFile("TorvaneOld.exe"), "1.9.1.9"},
        {BinFile("TorvaneNoVersion.exe"), "none"},
        // Test programs choose theirs with tw_shell_version_resource.
        {OwnPath(), "1.9.2.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileVersion(c.path), c.version) << c.path;
    }
}

// Keeps a path with spaces together as one argument. Nothing is escaped, as a Windows file name
// cannot contain a quote.
std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

TEST(ShellProgram, ATimedRunStartsItsPluginsAndLeavesAScreenshotAndALog) {
    struct Case {
        std::string shot;
        std::string signature;
    };
    // The first bytes of each format, so the test sees that the file's ending really chose the
    // encoder.
    const Case cases[] = {{"screen.png", "\x89PNG\r\n\x1A\n"}, {"screen.bmp", "BM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        harness::TempDir dir;
        // The folder must exist before the copy, which does not create it. No --plugin is passed
        // below: the program starts the DLL it finds there.
        CreateDirectoryA(dir.File("Plugins").c_str(), nullptr);
        ASSERT_TRUE(CopyFileA(shelltest::FakePlugin::Path().c_str(),
                              dir.File("Plugins\\FakePlugin.dll").c_str(), FALSE));
        const std::string arguments =
            "--config " + Quoted(dir.File("Torvane.cfg")) + " --plugins " +
            Quoted(dir.File("Plugins")) + " --seconds 1 --taskbar-edge top --taskbar-thickness 36" +
            " --screenshot " + Quoted(dir.File(c.shot)) + " --log " + Quoted(dir.File("host.log"));
        // The program has ended when this returns, so its log and screenshot are complete before
        // they are read.
        ASSERT_EQ(RunProgram(BinFile("Torvane.exe"), arguments), 0);

        const std::string log = dir.File("host.log");
        EXPECT_EQ(LogFind(log, "shell ready screen=").size(), 1u);
        EXPECT_EQ(LogFind(log, "taskbar=top/36").size(), 1u);
        EXPECT_EQ(LogFind(log, "plugin FakePlugin call InitGlobalModule").size(), 1u);
        EXPECT_EQ(LogFind(log, "plugin FakePlugin return GetPluginInfo").size(), 1u);
        EXPECT_EQ(LogFind(log, "host HOST_DOCK_ITEM").size(), 1u);
        EXPECT_EQ(LogFind(log, "tray add id=1").size(), 1u);
        EXPECT_EQ(LogFind(log, "shell run time is over").size(), 1u);
        EXPECT_EQ(LogFind(log, "plugin FakePlugin return DoneModule").size(), 1u);
        EXPECT_EQ(LogFind(log, " written").size(), 1u);

        const auto shot = harness::ReadFileBytes(dir.File(c.shot));
        ASSERT_TRUE(shot.has_value());
        EXPECT_EQ(shot->substr(0, c.signature.size()), c.signature);
        const size_t pixels =
            size_t(GetSystemMetrics(SM_CXSCREEN)) * size_t(GetSystemMetrics(SM_CYSCREEN));
        // A bitmap with at least 3 bytes a pixel must be larger than pixels * 3: at 1024 x 768
        // that is 2359296 bytes. A PNG is compressed and may be small, so only a nearly empty file
        // fails.
        EXPECT_GT(shot->size(), c.shot.ends_with(".bmp") ? pixels * 3 : 100u);
    }
}

TEST(ShellProgram, AWrongCommandLineEndsWithCodeTwo) {
    // The edge has to be a known one; a wrong value ends the program with 2, while asking for help
    // counts as success.
    EXPECT_EQ(RunProgram(BinFile("Torvane.exe"), "--taskbar-edge middle"), 2);
    EXPECT_EQ(RunProgram(BinFile("Torvane.exe"), "--help"), 0);
}

TEST(ShellProgram, TheCommandLineIsReadIntoTheOptions) {
    using Check = bool (*)(const shell::ShellOptions&);
    // A case either names a part of the expected error and has no check, or leaves the error empty
    // and must bring a check.
    struct Case {
        std::vector<std::string> args;
        std::string error; // a part of it; empty: none
        Check check;
    };
    const std::string cwd = shell::ProgramFolder();
    const Case cases[] = {
        {{},
         "",
         [](const shell::ShellOptions& o) {
             // The defaults: edge 3 is the bottom one and 30 the thickness, with no run time and
             // no plugin named.
             return o.taskbarEdge == 3 && o.taskbarThickness == 30 && o.seconds == 0 &&
                    o.plugins.empty() && o.wallpaperStretch;
         }},
        {{"--taskbar-edge", "left", "--taskbar-thickness=44"},
         "",
         [](const shell::ShellOptions& o) {
             // A value may follow as the next argument or after an equals sign. An edge may be
             // given by name or by number: left is 0.
             return o.taskbarEdge == 0 && o.taskbarThickness == 44;
         }},
        {{"--taskbar-edge=2"}, "", [](const shell::ShellOptions& o) { return o.taskbarEdge == 2; }},
        {{"--seconds", "5", "--plugin", "A.dll", "--plugin", "B.dll"},
         "",
         [](const shell::ShellOptions& o) {
             // A repeated --plugin adds to the list, in the order given, instead of replacing the
             // earlier one.
             return o.seconds == 5 && o.plugins == std::vector<std::string>{"A.dll", "B.dll"};
         }},
        {{"--wallpaper-colour", "#102030", "--wallpaper-mode", "centre", "--theme", "Ночь"},
         "",
         [](const shell::ShellOptions& o) {
             // The colour is read as red, green, blue: #102030 becomes RGB(0x10, 0x20, 0x30). The
             // mode centre is the one that turns stretching off.
             return o.wallpaperColour == RGB(0x10, 0x20, 0x30) && !o.wallpaperStretch &&
                    o.watchedText == "Ночь";
         }},
        {{"--screenshot", "C:\\shot.PNG", "--log", "C:\\host.log"},
         "",
         [](const shell::ShellOptions& o) {
             // The ending is accepted in capitals too, and the path is kept as it was written.
             return o.screenshot == "C:\\shot.PNG" && o.logPath == "C:\\host.log";
         }},
        {{"--wallpaper", "none"},
         "",
         [](const shell::ShellOptions& o) { return o.wallpaper.empty(); }},
        {{"--taskbar-edge", "middle"}, "--taskbar-edge is left, top, right or bottom", nullptr},
        {{"--taskbar-thickness", "7"}, "--taskbar-thickness wants 8 to 400", nullptr},
        {{"--taskbar-thickness", "30px"}, "--taskbar-thickness wants", nullptr},
        {{"--seconds", "-1"}, "--seconds wants", nullptr},
        {{"--screenshot", "shot.jpg"}, "writes .png or .bmp", nullptr},
        {{"--wallpaper-colour", "red"}, "wants RRGGBB", nullptr},
        {{"--log"}, "--log needs a value", nullptr},
        {{"--frobnicate", "1"}, "unknown option --frobnicate", nullptr},
        {{"stray"}, "unexpected argument \"stray\"", nullptr},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& arg : c.args) {
            joined += arg + " ";
        }
        SCOPED_TRACE(joined);
        harness::TempDir dir;
        // Points every case at a configuration file that does not exist, so settings from a real
        // one cannot change the defaults. A missing file is no error, as the first case shows.
        std::vector<std::string> args = {"--config", dir.File("none.cfg")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const shell::CommandLine parsed = shell::ParseShellArguments(args);
        // Needs its own branch: searching for an empty text always succeeds, so the search below
        // would accept any error.
        if (c.error.empty()) {
            EXPECT_EQ(parsed.error, "");
            ASSERT_NE(c.check, nullptr);
            EXPECT_TRUE(c.check(parsed.options));
        } else {
            EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
        }
    }
    // Help is recognised after other options too, not just as the first argument.
    EXPECT_TRUE(shell::ParseShellArguments({"--seconds", "1", "--help"}).help);
}

TEST(ShellProgram, TheConfigurationFilesSectionIsReadAndTheCommandLineWins) {
    harness::TempDir dir;
    const std::string config = dir.File("Torvane.cfg");
    // The edge under [Tickwell] is a decoy: reading 1 and not 0 below shows that only the
    // [Torvane] section counts.
    ASSERT_TRUE(harness::WriteTextFile(config, "[Tickwell]\n"
                                               "Taskbar Edge=0\n"
                                               "[Torvane]\n"
                                               "Taskbar Edge=1\n"
                                               "Taskbar Thickness=44\n"
                                               "Theme=Зима\n"
                                               "Default Font=Arial,10\n"
                                               "Wallpaper=pictures\\sky.png\n"
                                               "Wallpaper Color=204060\n"
                                               "Stretch Wallpaper=0\n"
                                               "Plugins Folder=mine\n"
                                               "Plugins=Tickwell.dll; Other.dll\n"));
    const shell::CommandLine parsed =
        shell::ParseShellArguments({"--config", config, "--taskbar-thickness", "50"});
    ASSERT_EQ(parsed.error, "");
    const shell::ShellOptions& o = parsed.options;
    EXPECT_EQ(o.taskbarEdge, 1);
    EXPECT_EQ(o.taskbarThickness, 50);
    EXPECT_EQ(o.watchedText, "Зима");
    EXPECT_STREQ(o.defaultFont.face, "Arial");
    EXPECT_EQ(o.defaultFont.size, 10);
    // A relative path in the file is taken from the folder of the configuration file, not from the
    // current one.
    EXPECT_EQ(o.wallpaper, dir.File("pictures\\sky.png"));
    EXPECT_EQ(o.wallpaperColour, RGB(0x20, 0x40, 0x60));
    EXPECT_FALSE(o.wallpaperStretch);
    // The folder gets a backslash at its end, although the file gives it without one.
    EXPECT_EQ(o.pluginsDir, dir.File("mine\\"));
    // The list is split at semicolons, and the space after one does not become part of the name.
    EXPECT_EQ(o.plugins, (std::vector<std::string>{"Tickwell.dll", "Other.dll"}));

    // Values outside their ranges keep the defaults.
    ASSERT_TRUE(harness::WriteTextFile(config, "[Torvane]\nTaskbar Edge=9\nTaskbar Thickness=3\n"));
    // Read directly, without a command line, so whatever is not taken from the file is the plain
    // default.
    shell::ShellOptions defaults;
    defaults.configPath = config;
    // Still true with both values unusable: 9 is not an edge from 0 to 3, and 3 is below the
    // smallest thickness of 8. Each is passed over without an error.
    ASSERT_TRUE(shell::ReadShellSettings(defaults));
    EXPECT_EQ(defaults.taskbarEdge, 3);
    EXPECT_EQ(defaults.taskbarThickness, 30);
}

} // namespace
