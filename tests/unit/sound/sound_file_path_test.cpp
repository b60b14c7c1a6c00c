/*
 * Checks how a sound's file name is joined to the folder of the program's path. Names with a drive
 * or a leading slash pass unchanged, and results that are too long come back empty.
 */
#include "sound/sound_file_path.h"

#include <gtest/gtest.h>

#include <string>

namespace tw {
namespace {

struct PathCase {
    const char* program;
    std::string name;
    std::string expected;
};

TEST(SoundFilePath, RelativeNamesLieInTheProgramsFolder) {
    // The limit applies to the finished path: 5 characters of folder plus 254 make 259 and pass,
    // while 5 + 255 = 260 gives an empty string. An absolute name of 3 + 257 = 260 is refused too.
    const PathCase cases[] = {
        {"C:\\Torvane\\Torvane.exe", "Sounds\\gong.wav", "C:\\Torvane\\Sounds\\gong.wav"},
        {"C:\\Torvane\\Torvane.exe", "gong.wav", "C:\\Torvane\\gong.wav"},
        {"C:/Torvane/Torvane.exe", "gong.wav", "C:/Torvane/gong.wav"},
        {"C:\\Torvane\\Torvane.exe", "D:\\gong.wav", "D:\\gong.wav"},
        {"C:\\Torvane\\Torvane.exe", "D:gong.wav", "D:gong.wav"},
        {"C:\\Torvane\\Torvane.exe", "\\gong.wav", "\\gong.wav"},
        {"C:\\Torvane\\Torvane.exe", "/gong.wav", "/gong.wav"},
        {"Torvane.exe", "gong.wav", "gong.wav"},
        {"C:\\Torvane\\Torvane.exe", "", ""},
        // As long as the host's own limit allows, and no longer.
        {"C:\\T\\T.exe", std::string(254, 'a'), "C:\\T\\" + std::string(254, 'a')},
        {"C:\\T\\T.exe", std::string(255, 'a'), ""},
        {"C:\\T\\T.exe", "D:\\" + std::string(257, 'a'), ""},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(SoundFilePath(c.program, c.name), c.expected) << c.program << " + " << c.name;
}

} // namespace
} // namespace tw
