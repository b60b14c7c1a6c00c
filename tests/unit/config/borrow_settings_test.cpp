/*
 * Checks what the clock takes over from the host's taskbar clock when its own look is incomplete:
 * a calendar look, a taskbar skin name, and the point where a label goes inside a host rectangle.
 * Most cases fill a LoaderRig with own and host settings, run a whole load and then inspect the
 * resulting configuration, skins, messages and writes. Two go straight to the borrowing functions,
 * one to log which switches are read and one to try extreme integers. Own and host values are kept
 * different, so a read from the wrong section shows up as a wrong result.
 */
#include "config/borrow_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "config/load_checks.h"
#include "loader_rig.h"

namespace tw {
namespace {

using testing::LoaderRig;

// Records which bool keys were read, to see which reads are skipped.
class BoolReadLog : public fakes::FakeConfig {
public:
    bool ReadBool(const char* key, bool defaultValue) override {
        // The key is logged without its section and before the value is fetched, so a key that is
        // absent and falls back to its default still counts as read.
        boolReads.emplace_back(key);
        return FakeConfig::ReadBool(key, defaultValue);
    }
    bool Read(const std::string& key) const {
        return std::find(boolReads.begin(), boolReads.end(), key) != boolReads.end();
    }
    std::vector<std::string> boolReads;
};

// A host taskbar clock with a complete calendar look.
void HostCalendar(LoaderRig& rig, const char* backgroundType) {
    // The background type is the one value that varies between callers; the rest is a full look,
    // so a test that expects nothing borrowed cannot pass merely because a host key was absent.
    rig.SetHost("@BackgroundType", backgroundType);
    rig.SetHost("@CalendarSkin", "host-cal.png");
    rig.SetHost("@CalendarGlass", "host-glass.png");
    rig.SetHost("@TodaySkin1", "host-today1.png");
    rig.SetHost("@TodaySkin2", "host-today2.png");
    // face,size,weight,italic,charset,flags,colour,shadow,shadow colour
    rig.SetHost("@CalendarDateFont", "Arial,9,400,0,204,1,0000FF,1,102030");
    rig.SetHost("@CaledarGrayedDateFont", "Arial,9,400,0,204,0,808080,0,0");
    rig.SetHost("@CalendarTodayFont", "Arial,9,700,0,204,0,FF0000,0,0");
    rig.SetHost("@CalendarDayOffFont", "Arial,9,400,0,204,0,00FF00,0,0");
    rig.SetHost("@CalendarDayOfTheWeekFont", "Verdana,8,700,1,204,2,112233,0,0");
    // The month font holds the shadow colour with its switch off, and the year font holds the
    // switch on with colour 0. The borrowed month and year shadow must therefore combine the two.
    rig.SetHost("@CalendarMonthFont", "Georgia,11,400,0,204,0,445566,0,0A0B0C");
    rig.SetHost("@CalendarYearFont", "Georgia,10,400,0,204,0,778899,1,0");
    rig.SetHost("@DateRect", "10,30,150,120");
    rig.SetHost("@WeekRect", "10,15,150,28");
    rig.SetHost("@MonthRect", "10,20,30,40");
    rig.SetHost("@YearRect", "100,0,140,10");
    rig.AddPicture("host-cal.png", 160, 130);
}

TEST(BorrowCalendarLook, TakesTheHostLookWhenItsBackgroundIsASkin) {
    LoaderRig rig;
    rig.UseMainSkin();
    HostCalendar(rig, "1");
    rig.Set("Calendar Background", "mine.png"); // missing: the host's look is borrowed
    rig.Set("Days Color", "ABCDEF");            // not read when borrowing
    rig.Load();
    const ClockConfig& c = *rig.config;

    EXPECT_STREQ(c.calendarBackground, "host-cal.png");
    EXPECT_STREQ(c.calendarGlass, "host-glass.png");
    EXPECT_STREQ(c.currentDayBackground, "host-today1.png");
    EXPECT_STREQ(c.currentDayGlass, "host-today2.png");
    EXPECT_TRUE(IsLoaded(rig.skins->calendarBackground));
    EXPECT_EQ(rig.skins->calendarWidth, 160);
    EXPECT_EQ(c.showCalendar, 1);
    EXPECT_TRUE(rig.messages.shown.empty());
    EXPECT_TRUE(rig.OtherWrites().empty());

    EXPECT_STREQ(c.daysFont.face, "Arial");
    EXPECT_EQ(c.daysFont.size, 27); // tripled like an own font
    EXPECT_EQ(c.daysFont.flags, 1);
    EXPECT_STREQ(c.weekDaysFont.face, "Verdana");
    EXPECT_EQ(c.weekDaysFont.italic, 1);
    EXPECT_EQ(c.weekDaysFont.flags, 2);
    EXPECT_STREQ(c.monthFont.face, "Georgia");
    EXPECT_EQ(c.yearFont.size, 30);
    // The host's today font is Arial at weight 700, and just its colour is taken: FF0000 arrives
    // below as todayColor 0x0000FF.
    EXPECT_STREQ(c.todayFont.face, "Tahoma"); // never borrowed: the host default

    // Host colours are written RRGGBB and held with red and blue exchanged, so 0000FF becomes
    // 0xFF0000 and 112233 becomes 0x332211.
    EXPECT_EQ(c.daysColor, 0xFF0000u);
    EXPECT_EQ(c.grayedDaysColor, 0x808080u);
    EXPECT_EQ(c.todayColor, 0x0000FFu);
    EXPECT_EQ(c.daysOffColor, 0x00FF00u);
    EXPECT_EQ(c.weekDaysColor, 0x332211u);
    EXPECT_EQ(c.weekDaysOffColor, 0x332211u);
    EXPECT_EQ(c.monthColor, 0x665544u);
    EXPECT_EQ(c.yearColor, 0x998877u);
    EXPECT_TRUE(c.daysWeekShadow); // the date font's shadow is on
    EXPECT_EQ(c.daysWeekShadowColor, 0x302010u);
    EXPECT_TRUE(c.monthYearShadow); // the year font's shadow is on
    EXPECT_EQ(c.monthYearShadowColor, 0x0C0B0Au);

    // The date rectangle is split into seven columns and six rows: (150 - 10) / 7 = 20 and (120 -
    // 30) / 6 = 15. The week row uses the same seven columns.
    EXPECT_EQ(c.daysCellWidth, 20);
    EXPECT_EQ(c.daysCellHeight, 15);
    EXPECT_EQ(c.weekBoxCellWidth, 20);
    // The label point is the rectangle's centre moved 4 right and 4 up: (20, 30) gives (24, 26),
    // and the year's (120, 5) gives (124, 1).
    EXPECT_EQ(c.monthPos.x, 24);
    EXPECT_EQ(c.monthPos.y, 26);
    EXPECT_EQ(c.yearPos.x, 124);
    EXPECT_EQ(c.yearPos.y, 1);
    EXPECT_TRUE(c.weekBoxShown);
    EXPECT_TRUE(c.monthShown);
    EXPECT_TRUE(c.yearShown);
    EXPECT_TRUE(c.showGrayedDays);
    // One release for each of the seven host font strings set by HostCalendar; a lower count would
    // mean a leaked host font.
    EXPECT_EQ(rig.fonts.FreedEx(), 7);
}

TEST(BorrowCalendarLook, LendsNothingUnlessTheBackgroundIsASkin) {
    for (const char* type : {"0", "2", "-1"}) {
        LoaderRig rig;
        rig.UseMainSkin();
        HostCalendar(rig, type);
        rig.Load();
        const ClockConfig& c = *rig.config;
        EXPECT_STREQ(c.calendarBackground, "") << type;
        EXPECT_FALSE(IsLoaded(rig.skins->calendarBackground));
        EXPECT_EQ(c.daysFont.size, 24); // the host default, tripled
        EXPECT_FALSE(c.weekBoxShown);
        // No host font is released because none was obtained: the background type is decided
        // before the fonts are touched.
        EXPECT_EQ(rig.fonts.FreedEx(), 0);
        // The calendar check then switches the calendar off.
        ASSERT_EQ(rig.messages.shown.size(), 1u);
        EXPECT_EQ(rig.messages.shown[0], kNoCalendarPictureMessage);
        EXPECT_EQ(c.showCalendar, 0);
    }
}

// A switch is consulted only after the geometry allows the element. In the third case the week
// rectangle has no width (10 to 10), so "@ShowWeek" stays unread and its "1" cannot turn the box
// on.
TEST(BorrowCalendarLook, ShowSwitchesAreReadOnlyForWhatCanBeShown) {
    struct Case {
        const char* weekRect;
        const char* monthRect;
        const char* showWeek; // nullptr: absent
        bool weekShown, weekRead, monthShown, monthRead;
    } cases[] = {
        {"10,15,150,28", "10,20,30,40", nullptr, true, true, true, true},
        {"10,15,150,28", "10,20,30,40", "0", false, true, true, true},
        {"10,15,10,28", "10,20,30,40", "1", false, false, true, true},
        // A month rectangle whose label point is (-4, -12) is never shown.
        {"10,15,150,28", "-10,-10,-6,-6", nullptr, true, true, false, false},
    };
    for (const Case& c : cases) {
        BoolReadLog cfg;
        cfg.Set(kTaskbarClockSection, "@BackgroundType", "1");
        cfg.Set(kTaskbarClockSection, "@WeekRect", c.weekRect);
        cfg.Set(kTaskbarClockSection, "@MonthRect", c.monthRect);
        if (c.showWeek != nullptr)
            cfg.Set(kTaskbarClockSection, "@ShowWeek", c.showWeek);
        fakes::FakeFonts fonts;
        auto config = std::make_unique<ClockConfig>();
        // The borrowing function is called directly so that the logging config can be passed in,
        // which means the test has to open and close the read batch around it.
        cfg.BeginRead(kPluginName);
        BorrowCalendarLook(*config, cfg, fonts);
        cfg.EndRead();
        EXPECT_EQ(config->weekBoxShown, c.weekShown) << c.weekRect;
        EXPECT_EQ(cfg.Read("@ShowWeek"), c.weekRead) << c.weekRect;
        EXPECT_EQ(config->monthShown, c.monthShown) << c.monthRect;
        EXPECT_EQ(cfg.Read("@ShowMonth"), c.monthRead) << c.monthRect;
        EXPECT_TRUE(cfg.Read("@ShowGrayedDateFont"));
    }
}

// The centre is the left edge plus half the difference, computed wider than 32 bits. For 10 to 5
// that is 10 + (-5 / 2) = 8, then 12; halving the sum would give 7 and then 11. From INT_MIN to
// INT_MAX the centre is -1, giving 3 and -5. Moving right from INT_MAX stops at INT_MAX instead of
// wrapping.
TEST(RectLabelPoint, CentreMovedRightAndUpWithoutOverflow) {
    struct Case {
        HostRect rect;
        HostPoint point;
    } cases[] = {
        {{10, 20, 30, 40}, {24, 26}},
        {{0, 0, 0, 0}, {4, -4}},
        {{10, 20, 5, 15}, {12, 14}}, // reversed: div truncates toward zero
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {INT_MAX, INT_MAX - 4}},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {3, -5}},
        {{INT_MAX, INT_MAX, INT_MIN, INT_MIN}, {4, -4}},
    };
    for (const Case& c : cases) {
        HostPoint p = RectLabelPoint(c.rect);
        EXPECT_EQ(p.x, c.point.x) << c.rect.left << "," << c.rect.right;
        EXPECT_EQ(p.y, c.point.y) << c.rect.top << "," << c.rect.bottom;
    }
}

// The host's name replaces the own one when the own name is absent or its file is not found. The
// z-order values 0, 1 and 3 show that this does not depend on the clock sitting in the taskbar.
TEST(BorrowTaskbarSkin, TakesTheHostSkinNameWhenTheOwnFileIsMissing) {
    struct Case {
        const char* own; // "Taskbar Skin", nullptr: absent
        bool ownExists;
        const char* zOrder;
        const char* loaded;
    } cases[] = {
        {nullptr, false, "1", "host-bar.3pic"},
        {"bar.3pic", false, "0", "host-bar.3pic"},
        {"bar.3pic", false, "3", "host-bar.3pic"},
        {"bar.3pic", true, "1", "bar.3pic"},
    };
    for (const Case& c : cases) {
        LoaderRig rig;
        rig.UseMainSkin(100, 20);
        rig.UseCalendarPicture();
        rig.Set("Clock Z-Order", c.zOrder);
        rig.SetHost("Skin", "host-bar.3pic");
        // Both pictures can be loaded in every case, so the choice rests on the file check alone,
        // which ownExists controls through rig.files.
        rig.pictures.Add("host-bar.3pic", 40, 30);
        rig.pictures.Add("bar.3pic", 40, 30);
        if (c.own != nullptr)
            rig.Set("Taskbar Skin", c.own);
        if (c.ownExists)
            rig.files.Add(c.own);
        rig.Load();
        EXPECT_STREQ(rig.config->taskbarSkin, c.loaded);
        ASSERT_TRUE(IsLoaded(rig.skins->taskbar));
        EXPECT_EQ(rig.skins->taskbar.mode, kLoadSkin);
        EXPECT_STREQ(rig.skins->taskbar.fileName, c.loaded);
        EXPECT_TRUE(rig.OtherWrites().empty());
    }
}

TEST(BorrowTaskbarSkin, TheLastReadComesFromTheOwnSectionAgain) {
    for (const char* playing : {"0", "1"}) {
        LoaderRig rig;
        HostCalendar(rig, "1");
        rig.Set("AlarmPlaying", playing);
        // The host holds the opposite value, so if the loader stayed in the host's section after
        // borrowing, the flag would come out inverted.
        rig.SetHost("AlarmPlaying", std::string(playing) == "1" ? "0" : "1");
        rig.Load();
        EXPECT_EQ(rig.config->alarmPlaying, std::string(playing) == "1");
    }
}

} // namespace
} // namespace tw
