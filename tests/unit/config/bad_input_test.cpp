// Hostile values in every key: the load completes without overrunning a
// buffer or overflowing an int (the native build runs under the
// sanitizers), and the user sees only the defaults and the loader's messages.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "config/load_checks.h"
#include "loader_rig.h"

namespace tw {
namespace {

using testing::LoaderRig;

// Gathers the text keys of the clock's own settings; the numbered ones are built in a loop to
// cover the digits 0 to 9.
std::vector<std::string> OwnTextKeys() {
    std::vector<std::string> keys = {
        "User Time Format",  "Chime Icon",
        "Chime Wave File",   "Alarm Icon",
        "Alarm Wave File",   "7 Days Background",
        "7 Days Skin",       "Today Background",
        "Today Glass",       "Day Icon",
        "Night Icon",        "Number 0 Skin",
        "Kerning Skin",      "Main Skin",
        "Glass Skin",        "Taskbar Skin",
        "No Number Skin*",   "Dots Skin*",
        "No Dots Skin*",     "Comma Skin*",
        "AM Skin*",          "PM Skin*",
        "24H Skin*",         "Left Side Skin*",
        "Right Side Skin*",  "Calendar Background",
        "Calendar Glass",    "Current Day Background",
        "Current Day Glass",
    };
    // "Number 0 Skin" has no asterisk and is already in the list above, so the loop adds that name
    // only from 1 on. The second, decorative and alarm keys exist for 0 as well.
    for (int n = 0; n < 10; ++n) {
        std::string d = std::to_string(n);
        if (n > 0)
            keys.push_back("Number " + d + " Skin*");
        keys.push_back("Second " + d + " Skin*");
        keys.push_back("Decorative " + d + " Skin*");
        keys.push_back(AlarmTimeKey(n));
        keys.push_back(AlarmMessageKey(n));
    }
    return keys;
}

// These go in through SetHost, apart from the clock's own settings, and get the same long text.
const char* const kHostTextKeys[] = {"Skin", "@CalendarSkin", "@CalendarGlass", "@TodaySkin1",
                                     "@TodaySkin2"};

const char* const kOwnIntKeys[] = {
    "Clock Z-Order",
    "XPos",
    "YPos",
    "Lock Mode",
    "Tray Icon",
    "Taskbar Position",
    "Taskbar Priority",
    "AM/PM Position",
    "Say Time",
    "Voice Language",
    "Transparency",
    "Background Type",
    "Shadow Deep",
    "TextOffsetX",
    "TextOffsetY",
    "Border Width",
    "Play Chimes",
    "ChimeOffsetX",
    "ChimeOffsetY",
    "Chime Position",
    "AlarmOffsetX",
    "AlarmOffsetY",
    "Alarm Position",
    "Week Skin Start At",
    "WeekOffsetX",
    "WeekOffsetY",
    "Days Start Hour",
    "Nights Start Hour",
    "DaysNightsOffsetX",
    "DaysNightsOffsetY",
    "Day and Night Position",
    "OffsetX",
    "OffsetY",
    "Kerning",
    "TaskOffset",
    "24HOffsetX",
    "24HOffsetY",
    "SecOffsetX",
    "SecOffsetY",
    "DecOffsetX",
    "DecOffsetY",
    "LangCache",
    "Show Build-in Calendar",
    "Calendar Z-Order",
    "Calendar XPos",
    "Calendar YPos",
    "Calendar Lock Mode",
    "Week Start At",
    "Weekend Days",
    "Days of Week Show",
};

const char* const kOwnColourKeys[] = {
    "Background Color",
    "Text Color",
    "Shadow Color",
    "Border Color",
    "Days Color",
    "Days Off Color",
    "Grayed Days Color",
    "Today Color",
    "Days of the Week Color",
    "Days Off of the Week Color",
    "Days and Week Shadow Color",
    "Month Color",
    "Year Color",
    "Month and Year Shadow Color",
};

const char* const kOwnFontKeys[] = {
    "Text Font", "Days Font", "Today Font", "Days of the Week Font", "Month Font", "Year Font"};

// The host's fonts take a longer value than the clock's own: the six common parts, then a colour,
// a number and another colour.
const char* const kHostFontKeys[] = {"@CalendarDateFont",         "@CaledarGrayedDateFont",
                                     "@CalendarTodayFont",        "@CalendarDayOffFont",
                                     "@CalendarDayOfTheWeekFont", "@CalendarMonthFont",
                                     "@CalendarYearFont"};

const char* const kRectKeys[] = {"Days Box", "Week Box"};
const char* const kHostRectKeys[] = {"@DateRect", "@WeekRect", "@MonthRect", "@YearRect"};
const char* const kPointKeys[] = {"Month PosXY", "Year PosXY"};

// One row of the test: Fill spreads these few values over the whole set of keys, so a new key
// needs only its name in the right list.
struct Hostile {
    std::int32_t number; // every int, rect and point word, the font sizes
    char textFill;       // 300 of these in every text key
    bool docked;         // "Clock Z-Order" 3, so "TaskOffset" is read
    bool filesExist;     // every name loads, as a picture of number x number
    bool borrow;         // the own calendar background is missing
};

// Writes a value to each listed key before the load. Some keys are set twice, first by a loop and
// then alone, and the later value is the one meant to count, so the order of the steps matters.
void Fill(LoaderRig& rig, const Hostile& h) {
    // 300 characters go past the 261 that are kept, so each text has to be cut.
    std::string text(300, h.textFill);
    std::string n = std::to_string(h.number);
    for (const std::string& key : OwnTextKeys())
        rig.Set(key, text);
    for (const char* key : kHostTextKeys)
        rig.SetHost(key, text);
    for (const char* key : kOwnIntKeys)
        rig.Set(key, n);
    rig.SetHost("@BackgroundType", "1");
    // Has to follow the loop over kOwnIntKeys, which has just put the hostile number into this
    // key.
    if (h.docked)
        rig.Set("Clock Z-Order", "3");
    for (const char* key : kOwnColourKeys)
        rig.Set(key, "FFFFFFFF");
    std::string font = "Arial," + n + ",400,0,0,0";
    std::string fontEx = font + ",FFFFFFFF," + n + ",FFFFFFFF";
    for (const char* key : kOwnFontKeys)
        rig.Set(key, font);
    for (const char* key : kHostFontKeys)
        rig.SetHost(key, fontEx);
    std::string rect = n + "," + n + "," + n + "," + n;
    // The width is INT_MAX - INT_MIN = 4294967295, which does not fit in an int, so a plain right
    // minus left would overflow.
    std::string spread = std::to_string(INT_MIN) + "," + std::to_string(INT_MIN) + "," +
                         std::to_string(INT_MAX) + "," + std::to_string(INT_MAX);
    for (const char* key : kRectKeys)
        rig.Set(key, spread);
    for (const char* key : kHostRectKeys)
        rig.SetHost(key, spread);
    // Replaces the wide rectangle from the loop with one whose four sides are equal, so a
    // rectangle of zero width is loaded too.
    rig.SetHost("@YearRect", rect);
    for (const char* key : kPointKeys)
        rig.Set(key, n + "," + n);
    rig.hostSettings.taskbarThicknessA = h.number;
    rig.hostSettings.taskbarThicknessB = h.number;
    // A stored name is cut to 261 characters; that is the name looked for.
    std::string stored = text.substr(0, 261);
    // The picture's sides are the hostile number as well, so they may be zero, negative or
    // INT_MAX.
    if (h.filesExist)
        rig.AddPicture(stored, h.number, h.number);
    if (h.borrow)
        rig.files.Remove(stored);
}

TEST(LoadClockConfig, HostileValuesInEveryKey) {
    // The extremes come with both fills, with and without files. The 100000 row is large without
    // touching the limits of an int, and the 0 row covers empty sizes.
    const Hostile cases[] = {
        {INT_MAX, 'x', false, false, false}, {INT_MIN, 'x', false, false, false},
        {INT_MAX, '0', true, true, false},   {INT_MIN, '0', true, true, false},
        {INT_MAX, '0', true, true, true},    {INT_MIN, 'x', true, true, false},
        {100000, '0', true, true, false},    {0, '0', false, true, true},
    };
    for (const Hostile& h : cases) {
        // Names the case in each failure below, as the checks themselves do not say which row was
        // loaded.
        SCOPED_TRACE(::testing::Message()
                     << h.number << " '" << h.textFill << "' docked " << h.docked << " files "
                     << h.filesExist << " borrow " << h.borrow);
        // A new rig for each case, so no key, file or font is carried over from the row before.
        LoaderRig rig;
        Fill(rig, h);
        rig.Load();
        const ClockConfig& c = *rig.config;

        // A time without a colon of an enabled alarm is reported too.
        for (const std::string& shown : rig.messages.shown)
            EXPECT_TRUE(shown == kNoCalendarPictureMessage || shown == kThemeTooLargeMessage ||
                        shown.starts_with("Неверное время Будильника "))
                << shown;
        // The 300 characters were cut to 261 and ended with a terminator, so the buffer needs at
        // least 262 bytes.
        EXPECT_EQ(std::strlen(c.mainSkin), 261u);
        // Index 9 is the last of the alarms that OwnTextKeys fills, so the far end of the array is
        // checked.
        EXPECT_EQ(std::strlen((*rig.alarms)[9].messageBuffer), 261u);
        EXPECT_LE(c.timeFormat.size(), 261u);
        // Every checked key that was out of range holds its replacement.
        if (h.number == INT_MAX || h.number == INT_MIN) {
            // Checked for the two extremes only; the rows with 100000 and 0 skip these lines and
            // go through the other checks.
            EXPECT_EQ(c.amPmPosition, 1);
            EXPECT_EQ(c.voiceLanguage, 36);
            EXPECT_EQ(c.sayTime, 1);
            EXPECT_EQ(c.trayIcon, 0);
            EXPECT_EQ(c.daysStartHour, 0);
            EXPECT_EQ(c.langCache, 0);
            EXPECT_EQ(c.showCalendar, 0);
            EXPECT_EQ(c.calendarZOrder, 0);
            EXPECT_EQ(c.weekStartAt, 0);
        }
        // "Days Box" held the rectangle whose width overflows an int, and still no negative cell
        // size may come out of it.
        EXPECT_GE(c.daysCellWidth, 0);
        EXPECT_GE(c.daysCellHeight, 0);
        // The load must not leave a transaction open, whatever it read.
        EXPECT_FALSE(rig.cfg.InTransaction());
        // The fonts are released before the count, so a handle still alive afterwards is one that
        // the load made and the config no longer knew of.
        ReleaseConfigFonts(*rig.config, rig.fonts);
        EXPECT_EQ(rig.fonts.LiveHandles(), 0u);
    }
}

TEST(LoadClockConfig, FontSizesAtTheEdges) {
    // The stored size is three times the one in the key: 1 gives 3 and -5 gives -15. A size of 0
    // first becomes 8, hence 24. Three times either limit would overflow an int, so the result
    // stays at INT_MAX or INT_MIN.
    struct Case {
        const char* size;
        std::int32_t tripled;
    } cases[] = {
        {"0", 24}, // the host default of 8 points
        {"1", 3},
        {"100000", 300000},
        {"-5", -15},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    for (const Case& c : cases) {
        LoaderRig rig;
        rig.UseMainSkin();
        rig.UseCalendarPicture();
        for (const char* key : kOwnFontKeys)
            rig.Set(key, std::string("Arial,") + c.size + ",400,0,0,0");
        rig.Load();
        // All six fonts go through the same rule, so one that skipped the tripling or the limit
        // would show up here.
        for (const HostFont* font :
             {&rig.config->textFont, &rig.config->daysFont, &rig.config->todayFont,
              &rig.config->weekDaysFont, &rig.config->monthFont, &rig.config->yearFont})
            EXPECT_EQ(font->size, c.tripled) << c.size;
    }
}

} // namespace
} // namespace tw
