/*
 * Runs the whole configuration load against fakes and checks its results: defaults, range
 * replacements, colour and font conversion, face size, messages and what is written back. Each
 * case stores some keys in a LoaderRig, calls Load once and reads the outcome from the rig. The
 * load reads in one batch, then saves the alarms, and its later checks may switch the calendar off
 * or move the clock out of the taskbar, each with a message and a stored value. Because these
 * steps affect one another, many tests supply a main skin and a calendar picture just to keep the
 * fallback look and the calendar message out of the result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "config/load_checks.h"
#include "loader_rig.h"

namespace tw {
namespace {

using testing::LoaderRig;

TEST(LoadClockConfig, FreshConfigurationFallsBackToAPlainTextClock) {
    LoaderRig rig;
    rig.Load();
    const ClockConfig& c = *rig.config;

    EXPECT_TRUE(c.fallbackLook);
    EXPECT_EQ(c.clockZOrder, 2);
    EXPECT_TRUE(c.showTextTime);
    EXPECT_EQ(c.timeFormat, "h:nn:ss am/pm");
    EXPECT_EQ(c.backgroundType, 0);
    EXPECT_EQ(c.borderWidth, 2);
    // The fallback colours are already in their held form, with red and blue exchanged for text
    // and shadow, so 0xFF0000 is blue text.
    EXPECT_EQ(c.textColor, 0xFF0000u);
    EXPECT_EQ(c.shadowColor, 0x909090u);
    EXPECT_EQ(c.backgroundColor, 0xE4F4F4u);
    EXPECT_EQ(c.borderColor, 0xFF0000u);
    EXPECT_EQ(c.offsetX, 0);
    EXPECT_EQ(c.offsetY, 0);
    // "10:08:09 am" measured 77 x 13, with room for the shadow: 77 + 19 + 1, 13 + 3 + 1.
    EXPECT_EQ(c.clockWidth, 97);
    EXPECT_EQ(c.clockHeight, 17);
    EXPECT_EQ(c.alarmListPath, "C:\\Torvane\\Plugins\\Alarms.plc");
    EXPECT_TRUE(rig.files.Checks().empty()); // empty names are never looked for
    // The fallback is in memory only; the calendar switch is stored.
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0], kNoCalendarPictureMessage);
    EXPECT_EQ(c.showCalendar, 0);
    // OtherWrites leaves out the thirty alarm keys that each load saves, so what remains are the
    // corrections the load decided to store.
    auto other = rig.OtherWrites();
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].section, kPluginName);
    EXPECT_EQ(other[0].key, "Show Build-in Calendar");
    EXPECT_EQ(other[0].value, "0");
    // Every write is a transaction of its own: thirty alarm keys and one.
    EXPECT_EQ(rig.cfg.WriteTransactions(), 31);
    EXPECT_EQ(rig.cfg.ReadBatches(), 1);
    EXPECT_FALSE(rig.cfg.InTransaction());

    // The next start is silent and only saves the alarms again.
    LoaderRig second;
    // Copying the config carries over both the stored "0" and the list of writes. The one other
    // write seen below is therefore the first start's, and the total grows by the thirty alarm
    // keys alone.
    second.cfg = rig.cfg; // with the first start's journal
    second.Load();
    EXPECT_TRUE(second.messages.shown.empty());
    EXPECT_EQ(second.OtherWrites().size(), 1u);
    EXPECT_EQ(second.cfg.Writes().size(), rig.cfg.Writes().size() + 30);
    EXPECT_EQ(second.config->showCalendar, 0);
}

// The fallback look is decided before the face is sized, and a fallback face
// reads no digit strip: a text face whose theme background is missing keeps
// room for seconds as wide as its whole "Number 0 Skin".
TEST(LoadClockConfig, FallbackLookComesBeforeTheDigitStrip) {
    // The same settings are loaded without and with a main skin, so the difference in width comes
    // from the fallback decision alone.
    for (bool mainSkin : {false, true}) {
        LoaderRig rig;
        if (mainSkin)
            rig.UseMainSkin(40, 30);
        rig.UseCalendarPicture();
        rig.AddPicture("digits.png", 200, 30);
        rig.Set("Number 0 Skin", "digits.png");
        rig.Set("Show Text Time", "1");
        rig.Load();
        const ClockConfig& c = *rig.config;
        EXPECT_EQ(c.fallbackLook, !mainSkin);
        // With a skin the 200-pixel picture is treated as ten digits of 20 pixels. In the fallback
        // it is not a strip, so the full 200 is taken as one digit's width.
        EXPECT_EQ(c.faceGeometry.digitStrip, mainSkin);
        EXPECT_EQ(c.faceGeometry.secondWidth, mainSkin ? 20 : 200);
        // Fallback: 2 x 200 for the seconds and a 2-pixel border. Theme: "OffsetX" 10, four
        // cells of 20, seconds 2 x 20.
        EXPECT_EQ(c.clockWidth, mainSkin ? 10 + 80 + 40 : 404) << mainSkin;
    }
}

// Each checked key: below and above its range it takes the replacement, at
// its bounds it stays; without the key it takes the default.
TEST(LoadClockConfig, RangeChecksReplaceValuesOutsideTheirRange) {
    // The member pointer lets one loop check fields of the same type. Replacement and default are
    // separate columns because they often differ: "Clock Z-Order" is 1 when absent but 0 when it
    // holds 4.
    struct Check {
        const char* key;
        std::int32_t ClockConfig::*field;
        std::int32_t min, max, replacement, defaultValue;
    } checks[] = {
        {"Clock Z-Order", &ClockConfig::clockZOrder, 0, 3, 0, 1},
        {"Lock Mode", &ClockConfig::lockMode, 0, 3, 0, 1},
        {"Tray Icon", &ClockConfig::trayIcon, 0, 5, 0, 1},
        {"Taskbar Position", &ClockConfig::taskbarPosition, 0, 1, 0, 1},
        {"Taskbar Priority", &ClockConfig::taskbarPriority, 0, 10, 0, 5},
        {"AM/PM Position", &ClockConfig::amPmPosition, 0, 2, 1, 1},
        {"Say Time", &ClockConfig::sayTime, 0, 6, 1, 1},
        {"Voice Language", &ClockConfig::voiceLanguage, 0, 45, 36, 36},
        {"Background Type", &ClockConfig::backgroundType, 0, 2, 0, 1},
        {"Play Chimes", &ClockConfig::playChimes, 0, 2, 0, 1},
        {"Chime Position", &ClockConfig::chimePosition, 0, 2, 0, 0},
        {"Alarm Position", &ClockConfig::alarmPosition, 0, 2, 0, 0},
        {"Week Skin Start At", &ClockConfig::weekSkinStartAt, 0, 1, 0, 1},
        {"Days Start Hour", &ClockConfig::daysStartHour, 0, 23, 0, 6},
        {"Nights Start Hour", &ClockConfig::nightsStartHour, 0, 23, 0, 18},
        {"Day and Night Position", &ClockConfig::dayNightPosition, 0, 1, 0, 0},
        {"LangCache", &ClockConfig::langCache, 0, 45, 0, 0},
        {"Show Build-in Calendar", &ClockConfig::showCalendar, 0, 3, 0, 1},
        {"Calendar Z-Order", &ClockConfig::calendarZOrder, 0, 2, 0, 1},
        {"Calendar Lock Mode", &ClockConfig::calendarLockMode, 0, 3, 0, 1},
        {"Week Start At", &ClockConfig::weekStartAt, 0, 1, 0, 1},
        {"Weekend Days", &ClockConfig::weekendDays, 0, 1, 0, 1},
        {"Days of Week Show", &ClockConfig::daysOfWeekShow, 0, 3, 0, 1},
    };
    for (const Check& check : checks) {
        // Both neighbours of the range catch an off-by-one comparison, and the two integer
        // extremes catch arithmetic that would wrap. For "Tray Icon" the stored values are 0, 5,
        // -1, 6, INT_MIN and INT_MAX.
        struct Case {
            std::optional<std::int32_t> stored;
            std::int32_t expected;
        } cases[] = {
            {std::nullopt, check.defaultValue},
            {check.min, check.min},
            {check.max, check.max},
            {check.min - 1, check.replacement},
            {check.max + 1, check.replacement},
            {INT_MIN, check.replacement},
            {INT_MAX, check.replacement},
        };
        for (const Case& c : cases) {
            LoaderRig rig;
            rig.UseMainSkin(); // keeps the fallback look out of the picture
            // Without a picture the calendar check would set "Show Build-in Calendar" to 0 and
            // show a message, breaking the expectations for that key and for silence.
            rig.UseCalendarPicture();
            if (c.stored)
                rig.Set(check.key, std::to_string(*c.stored));
            rig.Load();
            EXPECT_EQ((*rig.config).*check.field, c.expected)
                << check.key << " stored " << (c.stored ? std::to_string(*c.stored) : "none");
            EXPECT_TRUE(rig.messages.shown.empty()) << check.key;
        }
    }
    // Each is the port's check, the host's in the plugin: one call per checked key.
    LoaderRig rig;
    // Nothing is stored, so the calendar switch reads as 1 and the calendar's own keys are read
    // and checked too. With the calendar off they would be skipped and the count would be lower
    // than the table. A new range check needs a new row here.
    rig.Load();
    EXPECT_EQ(rig.cfg.RangeChecks(), static_cast<int>(std::size(checks)));
}

// These pin replacements that are not simply 0, such as 7 becoming 1 for "AM/PM Position" and 50
// becoming 36 for "Voice Language". The "LangCache" row is the opposite case: 44 lies inside 0 to
// 45 and must survive.
TEST(LoadClockConfig, NamedReplacements) {
    struct Case {
        const char* key;
        const char* stored;
        std::int32_t ClockConfig::*field;
        std::int32_t expected;
    } cases[] = {
        {"AM/PM Position", "7", &ClockConfig::amPmPosition, 1},
        {"Voice Language", "50", &ClockConfig::voiceLanguage, 36},
        {"Clock Z-Order", "-1", &ClockConfig::clockZOrder, 0},
        {"Say Time", "9", &ClockConfig::sayTime, 1},
        {"LangCache", "44", &ClockConfig::langCache, 44},
    };
    for (const Case& c : cases) {
        LoaderRig rig;
        rig.UseMainSkin();
        rig.Set(c.key, c.stored);
        rig.Load();
        EXPECT_EQ((*rig.config).*c.field, c.expected) << c.key;
    }
}

// The raw 5 counts as "on" while the calendar keys are read, and the range check turns it into 0
// afterwards. The picture check then finds the calendar already off, so there is no message and
// the stored 5 is left alone.
TEST(LoadClockConfig, CalendarSwitchAboveRangeReadsTheCalendarThenTurnsItOffSilently) {
    LoaderRig rig;
    rig.UseMainSkin();
    rig.Set("Show Build-in Calendar", "5");
    rig.Set("Calendar Background", "missing.png");
    rig.Load();
    // Read as non-zero first: the background was looked for.
    const auto& checks = rig.files.Checks();
    EXPECT_NE(std::find(checks.begin(), checks.end(), "missing.png"), checks.end());
    EXPECT_EQ(rig.config->showCalendar, 0);
    EXPECT_TRUE(rig.messages.shown.empty());
    EXPECT_TRUE(rig.OtherWrites().empty());
}

TEST(LoadClockConfig, CalendarOffReadsNoCalendarKeys) {
    LoaderRig rig;
    rig.UseMainSkin();
    rig.Set("Show Build-in Calendar", "0");
    rig.Set("Calendar Background", "cal.png");
    rig.Set("Days Box", "0,0,70,60");
    rig.files.Add("cal.png");
    rig.Load();
    EXPECT_STREQ(rig.config->calendarBackground, "");
    // The stored box would give cells 10 wide (70 / 7), so 0 shows that the box was not read.
    EXPECT_EQ(rig.config->daysCellWidth, 0);
    const auto& checks = rig.files.Checks();
    EXPECT_EQ(std::find(checks.begin(), checks.end(), "cal.png"), checks.end());
    EXPECT_TRUE(rig.messages.shown.empty());
}

// The offset is kept when the clock's z-order is 3 and is 0 otherwise. The 7 is out of range and
// becomes 0 by replacement, so it must behave like the first row and not like a taskbar clock.
TEST(LoadClockConfig, TaskOffsetCountsOnlyInTheTaskbar) {
    struct Case {
        const char* zOrder;
        std::int32_t expected;
    } cases[] = {{"0", 0}, {"1", 0}, {"2", 0}, {"3", 15}, {"7", 0}};
    for (const Case& c : cases) {
        LoaderRig rig;
        // A face 20 high fits the rig's taskbar; a taller one could move the clock from 3 to 1
        // during the load.
        rig.UseMainSkin(100, 20);
        rig.Set("Clock Z-Order", c.zOrder);
        rig.Set("TaskOffset", "15");
        rig.Load();
        EXPECT_EQ(rig.config->taskOffset, c.expected) << "Clock Z-Order " << c.zOrder;
    }
}

// The default of "Say24H" is the value just read for "24 Hours Format", so the display key has to
// be read first. A stored "Say24H" wins in both directions, as the last two rows show.
TEST(LoadClockConfig, SpokenFormFollowsTheDisplayWhenAbsent) {
    struct Case {
        const char* hours24;
        const char* say24H; // nullptr: key absent
        bool expected;
    } cases[] = {
        {"1", nullptr, true},
        {"0", nullptr, false},
        {"1", "0", false},
        {"0", "1", true},
    };
    for (const Case& c : cases) {
        LoaderRig rig;
        rig.Set("24 Hours Format", c.hours24);
        if (c.say24H != nullptr)
            rig.Set("Say24H", c.say24H);
        rig.Load();
        EXPECT_EQ(rig.config->say24H, c.expected)
            << c.hours24 << " / " << (c.say24H ? c.say24H : "absent");
    }
}

// Text and shadow colours are stored RRGGBB and held with red and blue exchanged, which also drops
// the top byte. Background and border keep the stored number. Since the border defaults to the
// text's number before conversion, converting the text first would change the border: 0000FF has
// to give text 0xFF0000 but border 0x0000FF.
TEST(LoadClockConfig, ColoursAreConvertedExceptBackgroundAndBorder) {
    struct Case {
        const char* text;   // "Text Color", nullptr: absent
        const char* border; // "Border Color", nullptr: absent
        std::uint32_t textColor, borderColor;
    } cases[] = {
        // A blue text and, following its stored number, a red border.
        {"0000FF", nullptr, 0xFF0000, 0x0000FF},
        {nullptr, nullptr, 0x555555, 0x555555},
        {"123456", "ABCDEF", 0x563412, 0xABCDEF},
        // The border's default is the text's number as read, top byte included.
        {"AB0000FF", nullptr, 0xFF0000, 0xAB0000FF},
    };
    for (const Case& c : cases) {
        LoaderRig rig;
        rig.UseMainSkin();
        if (c.text != nullptr)
            rig.Set("Text Color", c.text);
        if (c.border != nullptr)
            rig.Set("Border Color", c.border);
        rig.Set("Shadow Color", "112233");
        rig.Set("Background Color", "112233");
        rig.Load();
        EXPECT_EQ(rig.config->textColor, c.textColor);
        EXPECT_EQ(rig.config->borderColor, c.borderColor);
        EXPECT_EQ(rig.config->shadowColor, 0x332211u);
        EXPECT_EQ(rig.config->backgroundColor, 0x112233u);
    }
}

// Cells are the box width over 7 and the height over 6, rounded down: "10,20,80,80" gives 70 / 7 =
// 10 and 60 / 6 = 10, while "0,0,6,5" gives 0 and 0. A reversed edge is pulled to its opposite, so
// "50,10,20,70" has width 0 but still a cell height of 60 / 6 = 10.
TEST(LoadClockConfig, OwnCalendarLookIsNormalisedAndConverted) {
    struct Case {
        const char* daysBox;
        const char* weekBox;
        const char* monthPos;
        std::int32_t cellWidth, cellHeight, weekCellWidth;
        bool weekShown, monthShown;
    } cases[] = {
        {"10,20,80,80", "10,5,80,15", "0,5", 10, 10, 10, true, true},
        // Right edge left of the left edge: an empty box.
        {"50,10,20,70", "30,5,30,15", "0,0", 0, 10, 0, false, false},
        {"0,0,6,5", "0,9,70,2", "-3,-4", 0, 0, 10, false, false},
    };
    for (const Case& c : cases) {
        LoaderRig rig;
        rig.UseMainSkin();
        rig.UseCalendarPicture();
        rig.Set("Days Box", c.daysBox);
        rig.Set("Week Box", c.weekBox);
        rig.Set("Month PosXY", c.monthPos);
        rig.Set("Days Color", "0000FF");
        rig.Set("Month and Year Shadow Color", "010203");
        rig.Load();
        const ClockConfig& cfg = *rig.config;
        EXPECT_EQ(cfg.daysCellWidth, c.cellWidth) << c.daysBox;
        EXPECT_EQ(cfg.daysCellHeight, c.cellHeight) << c.daysBox;
        EXPECT_EQ(cfg.weekBoxCellWidth, c.weekCellWidth) << c.weekBox;
        // The last row has a usable width (70 / 7 = 10) but its bottom, 2, lies above its top, 9.
        // Being empty in one direction is enough to hide the week box.
        EXPECT_EQ(cfg.weekBoxShown, c.weekShown) << c.weekBox;
        // A month position of (0,0) means not shown, and so does (-3,-4). A single zero coordinate
        // does not hide it, as (0,5) shows.
        EXPECT_EQ(cfg.monthShown, c.monthShown) << c.monthPos;
        // No year position is stored, so the year stays hidden whatever the month does.
        EXPECT_FALSE(cfg.yearShown);
        EXPECT_GE(cfg.daysBox.right, cfg.daysBox.left);
        EXPECT_GE(cfg.weekBox.bottom, cfg.weekBox.top);
        EXPECT_EQ(cfg.daysColor, 0xFF0000u);
        EXPECT_EQ(cfg.monthYearShadowColor, 0x030201u);
        EXPECT_EQ(rig.skins->calendarWidth, 150);
        EXPECT_TRUE(rig.messages.shown.empty());
    }
}

// With a taskbar 30 thick the limit lies between 36 and 37, so a face may be somewhat taller than
// the bar. Past it the clock goes to z-order 1, and unlike most corrections this one is stored and
// announced. Outside the taskbar height does not matter: 100 at z-order 0 is left as it is.
TEST(LoadClockConfig, FaceTooTallForTheTaskbarLeavesIt) {
    struct Case {
        std::int32_t faceHeight;
        const char* zOrder;
        std::int32_t expectedZOrder;
        bool message;
    } cases[] = {
        {20, "3", 3, false}, {30, "3", 3, false}, {36, "3", 3, false},
        {37, "3", 1, true},  {37, "1", 1, false}, {100, "0", 0, false},
    };
    for (const Case& c : cases) {
        LoaderRig rig;
        rig.SetTaskbarThickness(30);
        rig.UseMainSkin(100, c.faceHeight);
        rig.UseCalendarPicture();
        rig.Set("Clock Z-Order", c.zOrder);
        rig.Load();
        EXPECT_EQ(rig.config->clockZOrder, c.expectedZOrder) << c.faceHeight;
        EXPECT_EQ(rig.config->taskbarThickness, 30);
        auto other = rig.OtherWrites();
        if (c.message) {
            ASSERT_EQ(rig.messages.shown.size(), 1u);
            EXPECT_EQ(rig.messages.shown[0], kThemeTooLargeMessage);
            ASSERT_EQ(other.size(), 1u);
            EXPECT_EQ(other[0].key, "Clock Z-Order");
            EXPECT_EQ(other[0].value, "1");
        } else {
            EXPECT_TRUE(rig.messages.shown.empty()) << c.faceHeight;
            EXPECT_TRUE(other.empty()) << c.faceHeight;
        }
    }
}

// The missing calendar picture and a face of 40 on a taskbar of 20 trigger both messages in one
// load. The user meets them in the order in which the load makes its checks, so swapping those
// checks would fail here.
TEST(LoadClockConfig, CalendarMessageComesBeforeTheTaskbarMessage) {
    LoaderRig rig;
    rig.SetTaskbarThickness(20);
    rig.UseMainSkin(100, 40);
    rig.Set("Clock Z-Order", "3");
    rig.Load();
    ASSERT_EQ(rig.messages.shown.size(), 2u);
    EXPECT_EQ(rig.messages.shown[0], kNoCalendarPictureMessage);
    EXPECT_EQ(rig.messages.shown[1], kThemeTooLargeMessage);
}

// Lock mode 3 is turned into 1 when the z-order is 3, and the clock's transparency drops to 0 from
// the 1 that a stored 0 normally gives. The other rows change one of the two conditions each, and
// nothing is adjusted then.
TEST(LoadClockConfig, GhostLockInTheTaskbarIsPlainLockInMemory) {
    struct Case {
        const char* zOrder;
        const char* lockMode;
        std::int32_t lock, transparency;
    } cases[] = {{"3", "3", 1, 0}, {"2", "3", 3, 1}, {"3", "2", 2, 1}};
    for (const Case& c : cases) {
        LoaderRig rig;
        rig.UseMainSkin(100, 20);
        rig.UseCalendarPicture();
        rig.Set("Clock Z-Order", c.zOrder);
        rig.Set("Lock Mode", c.lockMode);
        rig.Load();
        EXPECT_EQ(rig.config->lockMode, c.lock);
        EXPECT_EQ(rig.config->clockTransparency, c.transparency);
        EXPECT_EQ(rig.config->calendarTransparency, 1);
        // The stored mode keeps its value, so a clock later moved out of the taskbar gets mode 3
        // back on its next load.
        EXPECT_EQ(rig.Stored("Lock Mode"), c.lockMode);
        EXPECT_TRUE(rig.OtherWrites().empty());
    }
}

// A size of 0 discards the whole stored font, so "Arial,0,700" gives Tahoma 8 and not Arial at
// size 8. The size used for drawing is three times the configured one (12 gives 36), and
// 2147483647 stays at INT_MAX instead of overflowing.
TEST(LoadClockConfig, FontsWithoutSizeAreTheHostDefaultAndAreTripled) {
    struct Case {
        const char* textFont; // nullptr: absent
        const char* face;
        std::int32_t size, tripled;
    } cases[] = {
        {nullptr, "Tahoma", 8, 24},
        {"Arial,0,700,0,0,0", "Tahoma", 8, 24},
        {"Arial,12,700,0,0,0", "Arial", 12, 36},
        {"Arial,100000,400,0,0,0", "Arial", 100000, 300000},
        {"Arial,2147483647,400,0,0,0", "Arial", INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        LoaderRig rig;
        rig.UseMainSkin();
        rig.UseCalendarPicture();
        if (c.textFont != nullptr)
            rig.Set("Text Font", c.textFont);
        rig.Set("Days Font", "Verdana,10,400,0,0,0");
        rig.Set("Show Text Time", "1");
        rig.Set("Background Type", "0");
        rig.Load();
        const ClockConfig& cfg = *rig.config;
        // textFontSetting keeps the font as configured, while textFont holds the tripled one.
        // Measuring uses the former, so the two must not be merged.
        EXPECT_STREQ(cfg.textFontSetting.face, c.face);
        EXPECT_EQ(cfg.textFontSetting.size, c.size);
        EXPECT_STREQ(cfg.textFont.face, c.face);
        EXPECT_EQ(cfg.textFont.size, c.tripled);
        EXPECT_EQ(cfg.daysFont.size, 30);
        EXPECT_STREQ(cfg.todayFont.face, "Tahoma");
        EXPECT_EQ(cfg.todayFont.size, 24);
        // The text font, the five calendar fonts, and the measuring font at
        // the configured size, which is released right after measuring.
        const auto& made = rig.fonts.MadeFonts();
        ASSERT_EQ(made.size(), 7u);
        // The measuring font is made last and at the untripled size. With it released, six of the
        // seven handles stay alive, and a seventh would be a leak.
        EXPECT_EQ(made.back().size, c.size);
        EXPECT_EQ(rig.fonts.LiveHandles(), 6u);
        EXPECT_EQ(cfg.measureFont.handle, nullptr);
    }
}

TEST(LoadClockConfig, EveryFontHandleIsReleasedAtTheStop) {
    LoaderRig rig;
    rig.Set("Text Font", "Arial,12,700,0,0,0");
    rig.Load();
    // The load leaves its font handles in the configuration, and ReleaseConfigFonts has to be
    // called to give them back. A font added to the configuration but not to that function would
    // leave a live handle here.
    ReleaseConfigFonts(*rig.config, rig.fonts);
    EXPECT_EQ(rig.fonts.LiveHandles(), 0u);
}

// An alarm starts silenced unless "AlarmPlaying" is stored as 1; an absent key counts as 0.
// Ringing is cleared in either case, so the load itself does not start a sound.
TEST(LoadClockConfig, AlarmsAreReadThenSavedAfterTheConfigurationIsClosed) {
    struct Case {
        const char* alarmPlaying;
        bool silenced;
    } cases[] = {{nullptr, true}, {"0", true}, {"1", false}};
    for (const Case& c : cases) {
        LoaderRig rig;
        rig.Set("Play Alarm 3", "0");
        rig.Set("Alarm 3 Time (24H Format)", "07:30");
        rig.Set("Message 3", "Подъём");
        if (c.alarmPlaying != nullptr)
            rig.Set("AlarmPlaying", c.alarmPlaying);
        rig.Load();
        const Alarm& a = (*rig.alarms)[3];
        EXPECT_FALSE(a.enabled);
        EXPECT_STREQ(a.timeBuffer, "07:30");
        EXPECT_STREQ(a.messageBuffer, "Подъём");
        EXPECT_TRUE((*rig.alarms)[0].enabled);
        for (const Alarm& each : *rig.alarms) {
            EXPECT_FALSE(each.ringing);
            EXPECT_EQ(each.silenced, c.silenced);
        }
        // Thirty keys, three per alarm in order, each its own transaction.
        const auto& writes = rig.cfg.Writes();
        // A lower bound is used because this rig has no calendar picture, so the calendar switch
        // is written after the alarms. The alarm keys must still come first for the indexes below
        // to hold.
        ASSERT_GE(writes.size(), 30u);
        for (int n = 0; n < kAlarmCount; ++n) {
            EXPECT_EQ(writes[3 * n].key, AlarmSwitchKey(n));
            EXPECT_EQ(writes[3 * n + 1].key, AlarmTimeKey(n));
            EXPECT_EQ(writes[3 * n + 2].key, AlarmMessageKey(n));
        }
        // Alarm 3 begins at index 3 * 3 = 9: switch, time, message. Index 0 is the switch of alarm
        // 0, which was not stored and is saved as its default, 1.
        EXPECT_EQ(writes[9].value, "0");
        EXPECT_EQ(writes[10].value, "07:30");
        EXPECT_EQ(writes[11].value, "Подъём");
        EXPECT_EQ(writes[0].value, "1");
    }
}

// Clock and calendar both hold the stored number plus one, so 90 becomes 91 and an absent key
// gives 1. The addition stops at INT_MAX instead of wrapping to a negative number. There is no
// range check, so -5 passes through as -4.
TEST(LoadClockConfig, TransparencyIsHeldPlusOne) {
    struct Case {
        const char* stored;
        std::int32_t held;
    } cases[] = {{nullptr, 1}, {"0", 1}, {"90", 91}, {"2147483647", INT_MAX}, {"-5", -4}};
    for (const Case& c : cases) {
        LoaderRig rig;
        rig.UseMainSkin();
        if (c.stored != nullptr)
            rig.Set("Transparency", c.stored);
        rig.Load();
        EXPECT_EQ(rig.config->clockTransparency, c.held);
        EXPECT_EQ(rig.config->calendarTransparency, c.held);
    }
}

// The defaults of the keys without a range check (those with one are in
// the range table above), as a start without them holds them.
TEST(LoadClockConfig, MissingKeysReadAsTheirDefaults) {
    LoaderRig rig;
    rig.UseMainSkin(); // no fallback look over the offsets and colours
    rig.UseCalendarPicture();
    rig.Set("No Dots Skin*", "nodots.png"); // keeps "Blinking" as read
    rig.AddPicture("nodots.png", 4, 10);
    rig.Load();
    const ClockConfig& c = *rig.config;

    // Keys are grouped by field type because a member pointer fits one type. The key text serves
    // only to name the failing row; nothing is stored under it here.
    const struct {
        const char* key;
        std::int32_t ClockConfig::*field;
        std::int32_t value;
    } ints[] = {
        {"XPos", &ClockConfig::xPos, 290},
        {"YPos", &ClockConfig::yPos, 230},
        {"Transparency", &ClockConfig::transparency, 0},
        {"Shadow Deep", &ClockConfig::shadowDeep, 1},
        {"TextOffsetX", &ClockConfig::textOffsetX, 0},
        {"Border Width", &ClockConfig::borderWidth, 1},
        {"ChimeOffsetY", &ClockConfig::chimeOffsetY, 0},
        {"AlarmOffsetX", &ClockConfig::alarmOffsetX, 0},
        {"WeekOffsetY", &ClockConfig::weekOffsetY, 0},
        {"DaysNightsOffsetX", &ClockConfig::dayNightOffsetX, 0},
        {"OffsetX", &ClockConfig::offsetX, 10},
        {"OffsetY", &ClockConfig::offsetY, 10},
        {"Kerning", &ClockConfig::kerning, 0},
        {"24HOffsetY", &ClockConfig::h24OffsetY, 0},
        {"SecOffsetX", &ClockConfig::secOffsetX, 0},
        {"DecOffsetY", &ClockConfig::decOffsetY, 0},
        {"Calendar XPos", &ClockConfig::calendarXPos, 290},
        {"Calendar YPos", &ClockConfig::calendarYPos, 230},
    };
    for (const auto& d : ints)
        EXPECT_EQ(c.*d.field, d.value) << d.key;

    const struct {
        const char* key;
        bool ClockConfig::*field;
        bool value;
    } bools[] = {
        {"24 Hours Format", &ClockConfig::hours24, true},
        {"Suppres Zeros", &ClockConfig::suppressZeros, false},
        {"Blinking", &ClockConfig::blinking, true},
        {"Show Seconds", &ClockConfig::showSeconds, true},
        {"Show Text Time", &ClockConfig::showTextTime, false},
        {"Shadow", &ClockConfig::shadow, true},
        {"Stay Visible", &ClockConfig::stayVisible, false},
        {"Say24H", &ClockConfig::say24H, true},
        {"Talked", &ClockConfig::savedTalked, true},
        {"PlayedChime", &ClockConfig::savedPlayedChime, true},
        {"Show Grayed Days", &ClockConfig::showGrayedDays, true},
        {"Days and Week Shadow", &ClockConfig::daysWeekShadow, true},
        {"Month and Year Shadow", &ClockConfig::monthYearShadow, true},
        {"AlarmPlaying", &ClockConfig::alarmPlaying, false},
    };
    for (const auto& d : bools)
        EXPECT_EQ(c.*d.field, d.value) << d.key;

    EXPECT_EQ(c.backgroundColor, 0xEEEEEEu);
    // Text, shadow and border defaults have equal red and blue bytes, so they look the same before
    // and after conversion. The order of the bytes is covered by the colour test instead.
    EXPECT_EQ(c.textColor, 0x555555u);
    EXPECT_EQ(c.shadowColor, 0x888888u);
    EXPECT_EQ(c.borderColor, 0x555555u);
    EXPECT_EQ(c.daysColor, 0u);
    EXPECT_EQ(c.monthYearShadowColor, 0u);
    EXPECT_EQ(c.taskOffset, 0);
}

// A stored "0" that cannot be reached must not leak into the result: the load runs on defaults,
// finds no skin and takes the fallback look, which sets the z-order to 2. It must also end with no
// transaction left open after the failed one.
TEST(LoadClockConfig, StoreThatCannotBeOpenedGivesTheDefaults) {
    LoaderRig rig;
    rig.Set("Clock Z-Order", "0");
    rig.cfg.SetUnavailable(true);
    rig.Load();
    EXPECT_EQ(rig.config->xPos, 290);
    EXPECT_EQ(rig.config->clockZOrder, 2); // the fallback look of a skin-less start
    EXPECT_FALSE(rig.cfg.InTransaction());
}

} // namespace
} // namespace tw
