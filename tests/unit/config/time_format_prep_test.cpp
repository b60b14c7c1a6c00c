/*
 * Checks how the time format string comes about: built from the clock switches, or taken from the
 * user and prepared for text display. The first two tests call the helpers directly; the last one
 * goes through a full load to show which path is taken and when the preparation applies.
 */
#include "config/time_format_prep.h"

#include <gtest/gtest.h>

#include "loader_rig.h"

namespace tw {
namespace {

using testing::LoaderRig;

// Blinking picks "*" over ":" between hours and minutes, and suppressZeros picks "h" over "hh".
// For amPm, 0 puts the marker in front, 1 at the end, and 2 leaves it out.
TEST(DefaultTimeFormat, FollowsTheClockSwitches) {
    struct Case {
        bool blinking, suppressZeros, showSeconds;
        std::int32_t amPm;
        const char* format;
    } cases[] = {
        {true, false, true, 1, "hh*nn:ss am/pm"}, {false, true, false, 2, "h:nn"},
        {true, true, false, 0, "am/pm h*nn"},     {false, false, true, 2, "hh:nn:ss"},
        {true, false, false, 1, "hh*nn am/pm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultTimeFormat(c.blinking, c.suppressZeros, c.showSeconds, c.amPm), c.format);
}

// Inside quotes a star becomes the character 1 and a backslash sequence stays as typed; outside,
// the star stays and \r becomes a real line break. In the row with two backslashes only the second
// one pairs with the "r".
TEST(PrepareTextTimeFormat, StarsAndLineBreaksOutsideQuotesOnly) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"hh*nn", "hh*nn"},
        {"h\"*\"nn", "h\"\x01\"nn"},
        {"hh\\rnn", "hh\r\nnn"},
        {"\"a\\rb\"\\r", "\"a\\rb\"\r\n"},
        {"\"*\" * \"*", "\"\x01\" * \"\x01"}, // an unclosed quote runs to the end
        {"h\\", "h\\"},
        {"\\R", "\\R"},
        {"\\\\r", "\\\r\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string format = c.in;
        PrepareTextTimeFormat(format);
        EXPECT_EQ(format, c.out) << c.in;
    }
}

// Through the loader: the user's format, trimmed, or the default built
// after the skin search has corrected the switches.
TEST(LoadClockConfig, TimeFormatFromTheUserOrTheSwitches) {
    // A format of spaces counts as absent. The two rows with the same quoted star differ only in
    // "Show Text Time": with "0" the format is passed on unprepared.
    struct Case {
        const char* userFormat; // nullptr: absent
        const char* showTextTime;
        const char* blinking;
        const char* format;
    } cases[] = {
        {nullptr, "1", "1", "hh*nn:ss am/pm"},
        {"     ", "1", "1", "hh*nn:ss am/pm"},
        {"  h:nn  ", "1", "1", "h:nn"},
        {"\"*\"h*nn\\r", "1", "1", "\"\x01\"h*nn\r\n"},
        {"\"*\"h*nn\\r", "0", "1", "\"*\"h*nn\\r"},
        {nullptr, "1", "0", "hh:nn:ss am/pm"},
    };
    for (const Case& c : cases) {
        LoaderRig rig;
        rig.UseMainSkin();
        rig.Set("Show Text Time", c.showTextTime);
        rig.Set("Blinking", c.blinking);
        if (c.userFormat != nullptr)
            rig.Set("User Time Format", c.userFormat);
        rig.Load();
        EXPECT_EQ(rig.config->timeFormat, c.format) << (c.userFormat ? c.userFormat : "absent");
    }
}

} // namespace
} // namespace tw
