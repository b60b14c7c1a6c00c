/*
 * Checks what a calendar month is made of and how it is painted. CalendarRig holds a config, skins
 * and a fake settings file; its Load turns the keys into boxes, cells, names and a month grid, and
 * Scene bundles them for the code under test. ListCalendar yields the ordered operations, which
 * the rig writes out as text lines to compare. DrawCalendar is run against recording canvases and
 * rasterizers, which show the shadows, the fonts and the effect of the text memo.
 */
#include "calendar/calendar_drawing.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "config/calendar_keys.h"
#include "fakes/fake_config.h"
#include "fakes/recording_canvas.h"
#include "fakes/test_time.h"
#include "render/display_list.h"
#include "render/locale_tables.h"

namespace tw {
namespace {

using Lines = std::vector<std::string>;

// A 160 x 140 calendar: days in (10, 40)-(150, 100), cells 20 x 10; the
// names in (10, 25)-(150, 35); month at (40, 10), year at (120, 10); every
// colour its own grey. Today is Wednesday 10 January 2024, weeks from Monday,
// Saturday and Sunday off.
struct CalendarRig {
    std::unique_ptr<ClockConfig> config = std::make_unique<ClockConfig>();
    std::unique_ptr<SkinSet> skins = std::make_unique<SkinSet>();
    // A deque leaves its elements in place when another is added, so whatever a skin slot refers
    // to inside an earlier picture stays valid.
    std::deque<fakes::TestPicture> pictures;
    fakes::FakeConfig file;
    CalendarNames names;
    MonthGrid grid;
    // When true, the background picture is left out of the list even though its slot is filled.
    bool backgroundIsCanvas = false;

    // Only stores the keys; nothing is read until Load. A test can therefore override a key or a
    // picture after construction and before List or Load.
    CalendarRig() {
        Key("Days Box", "10,40,150,100");
        Key("Week Box", "10,25,150,35");
        Key("Month PosXY", "40,10");
        Key("Year PosXY", "120,10");
        const char* colours[][2] = {
            {"Days Color", "111111"},
            {"Days Off Color", "222222"},
            {"Grayed Days Color", "333333"},
            {"Today Color", "444444"},
            {"Days of the Week Color", "555555"},
            {"Days Off of the Week Color", "666666"},
            {"Days and Week Shadow Color", "777777"},
            {"Month Color", "888888"},
            {"Year Color", "999999"},
            {"Month and Year Shadow Color", "AAAAAA"},
        };
        for (auto& c : colours)
            Key(c[0], c[1]);
        // Start 0 is Monday and weekend 0 takes Saturday and Sunday off. Load leaves both as set
        // here, so a test may change them before it.
        config->weekStartAt = 0;
        config->weekendDays = 0;
        Put(skins->calendarBackground, "cal.png", 160, 140);
        Put(skins->calendarGlass, "glass.png", 160, 140);
        // Smaller than the 20 x 10 cell by 4 and 2, so centring shows as an offset of 2 and 1.
        Put(skins->currentDayBackground, "todaybg.png", 16, 8);
        Put(skins->currentDayGlass, "todayglass.png", 16, 8);
    }

    void Key(const std::string& key, const std::string& value) { file.Set("Tickwell", key, value); }

    // Filling a slot again adds a new picture and points the slot at it; the earlier one stays in
    // the deque until the rig goes.
    void Put(HostPicture& slot, const std::string& name, int width, int height) {
        pictures.emplace_back(name, width, height);
        slot = pictures.back().picture;
    }

    // The loader's reading of the calendar keys, then today's month.
    void Load() {
        // The order matters: the cells are computed from the boxes just read, and the grid takes
        // its month names from the names built before it.
        file.BeginRead("Tickwell");
        ReadOwnCalendarLook(*config, file);
        file.EndRead();
        ComputeCalendarCells(*config);
        TableLocale english(LocaleLanguage::English);
        names = BuildCalendarNames(english, config->weekStartAt, 1);
        grid =
            BuildMonthGrid(fakes::Moment(2024, 1, 10, 12, 0, 0), config->weekStartAt, names.months);
    }

    // Built anew on each call, so a test may exchange the grid or a skin between two drawings.
    CalendarScene Scene() const {
        return {*config, *skins, grid, names.weekdays, backgroundIsCanvas};
    }

    // Loads again on each call, which replaces a grid set by hand. A test that shows another month
    // calls Load once and then draws from Scene.
    Lines List() {
        Load();
        Lines lines;
        for (const CalendarOp& op : ListCalendar(Scene()))
            lines.push_back(Describe(op));
        return lines;
    }

    // Six digits with leading zeros, as the keys write colours. The rig's colours have three equal
    // bytes, so the order of the bytes can't change the text.
    static std::string Hex(std::uint32_t v) {
        char text[16];
        std::snprintf(text, sizeof text, "%06X", v);
        return text;
    }

    static std::string Describe(const CalendarOp& op) {
        if (op.kind == CalendarOp::Kind::Picture)
            return "picture " + std::string(op.picture->fileName) + " at " + std::to_string(op.x) +
                   "," + std::to_string(op.y);
        // Indexed by the operation's font number, so the names must stand in the order of that
        // enumeration.
        static const char* const fonts[] = {"Days", "Today", "WeekDays", "Month", "Year"};
        std::string line = "text " + op.text + " in " + fonts[static_cast<int>(op.font)] + " at " +
                           std::to_string(op.x) + "," + std::to_string(op.y) + " colour " +
                           Hex(op.colour);
        // Written only where there is a shadow, so a line without this part also proves that none
        // was asked for.
        if (op.shadow)
            line += " shadow " + Hex(op.shadowColour);
        return line;
    }
};

// The count may run past the end and is then cut; the start must lie within the lines.
Lines Slice(const Lines& lines, std::size_t from, std::size_t count) {
    return Lines(lines.begin() + from, lines.begin() + std::min(lines.size(), from + count));
}

// 1 January 2024 is a Monday, yet the grid begins with a whole row of December: 7 grey days, 31 of
// January and 4 of February fill the 42 cells. The first cell spans 10 to 30 and 40 to 50, so its
// centre is (20, 45). The month's own days stand 2 further right, hence 22 in the first column.
TEST(ListCalendar, OneMonthInFull) {
    CalendarRig rig;
    EXPECT_EQ(rig.List(),
              (Lines{
                  "picture cal.png at 0,0",
                  // Row 0: the end of December, grey, centred without the 2.
                  "text 25 in Days at 20,45 colour 333333",
                  "text 26 in Days at 40,45 colour 333333",
                  "text 27 in Days at 60,45 colour 333333",
                  "text 28 in Days at 80,45 colour 333333",
                  "text 29 in Days at 100,45 colour 333333",
                  "text 30 in Days at 120,45 colour 333333",
                  "text 31 in Days at 140,45 colour 333333",
                  "text 1 in Days at 22,55 colour 111111 shadow 777777",
                  "text 2 in Days at 42,55 colour 111111 shadow 777777",
                  "text 3 in Days at 62,55 colour 111111 shadow 777777",
                  "text 4 in Days at 82,55 colour 111111 shadow 777777",
                  "text 5 in Days at 102,55 colour 111111 shadow 777777",
                  "text 6 in Days at 122,55 colour 222222 shadow 777777",
                  "text 7 in Days at 142,55 colour 222222 shadow 777777",
                  "text 8 in Days at 22,65 colour 111111 shadow 777777",
                  "text 9 in Days at 42,65 colour 111111 shadow 777777",
                  // The cell (50, 60): the 16 x 8 picture at (52, 61), moved by (-3, 3).
                  "picture todaybg.png at 49,64",
                  "text 10 in Today at 62,65 colour 444444 shadow 777777",
                  "picture todayglass.png at 49,64",
                  "text 11 in Days at 82,65 colour 111111 shadow 777777",
                  "text 12 in Days at 102,65 colour 111111 shadow 777777",
                  "text 13 in Days at 122,65 colour 222222 shadow 777777",
                  "text 14 in Days at 142,65 colour 222222 shadow 777777",
                  "text 15 in Days at 22,75 colour 111111 shadow 777777",
                  "text 16 in Days at 42,75 colour 111111 shadow 777777",
                  "text 17 in Days at 62,75 colour 111111 shadow 777777",
                  "text 18 in Days at 82,75 colour 111111 shadow 777777",
                  "text 19 in Days at 102,75 colour 111111 shadow 777777",
                  "text 20 in Days at 122,75 colour 222222 shadow 777777",
                  "text 21 in Days at 142,75 colour 222222 shadow 777777",
                  "text 22 in Days at 22,85 colour 111111 shadow 777777",
                  "text 23 in Days at 42,85 colour 111111 shadow 777777",
                  "text 24 in Days at 62,85 colour 111111 shadow 777777",
                  "text 25 in Days at 82,85 colour 111111 shadow 777777",
                  "text 26 in Days at 102,85 colour 111111 shadow 777777",
                  "text 27 in Days at 122,85 colour 222222 shadow 777777",
                  "text 28 in Days at 142,85 colour 222222 shadow 777777",
                  "text 29 in Days at 22,95 colour 111111 shadow 777777",
                  "text 30 in Days at 42,95 colour 111111 shadow 777777",
                  "text 31 in Days at 62,95 colour 111111 shadow 777777",
                  "text 1 in Days at 80,95 colour 333333",
                  "text 2 in Days at 100,95 colour 333333",
                  "text 3 in Days at 120,95 colour 333333",
                  "text 4 in Days at 140,95 colour 333333",
                  // The names row, centred at half the box's height.
                  "text Mo in WeekDays at 22,30 colour 555555 shadow 777777",
                  "text Tu in WeekDays at 42,30 colour 555555 shadow 777777",
                  "text We in WeekDays at 62,30 colour 555555 shadow 777777",
                  "text Th in WeekDays at 82,30 colour 555555 shadow 777777",
                  "text Fr in WeekDays at 102,30 colour 555555 shadow 777777",
                  "text Sa in WeekDays at 122,30 colour 666666 shadow 777777",
                  "text Su in WeekDays at 142,30 colour 666666 shadow 777777",
                  "text January in Month at 40,10 colour 888888 shadow AAAAAA",
                  "text 2024 in Year at 120,10 colour 999999 shadow AAAAAA",
                  "picture glass.png at 0,0",
              }));
}

TEST(ListCalendar, WithoutGrayedDaysTheNeighboursAreLeftOut) {
    CalendarRig rig;
    rig.Key("Show Grayed Days", "0");
    Lines lines = rig.List();
    // 42 cells less 11 neighbours' days, 2 today's pictures, 7 names, 2 texts, 2 pictures.
    EXPECT_EQ(lines.size(), 31u + 2 + 7 + 2 + 2);
    // The first of January keeps its place in the second row; leaving out the neighbours does not
    // move the rest up.
    EXPECT_EQ(Slice(lines, 0, 2), (Lines{"picture cal.png at 0,0",
                                         "text 1 in Days at 22,55 colour 111111 shadow 777777"}));
    // This colour belongs to the neighbours' days alone in the rig, so finding it would mean that
    // one was listed.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("333333"), std::string::npos) << line;
}

// Both switches must take the shadow off their own group, and the colours of days off must follow
// the weekday and not the column: Saturday, now last, is a plain day.
TEST(ListCalendar, ShadowSwitchesAndTheWeekendsOfASundayStart) {
    CalendarRig rig;
    rig.Key("Days and Week Shadow", "0");
    rig.Key("Month and Year Shadow", "0");
    rig.config->weekStartAt = 1;
    rig.config->weekendDays = 1;
    Lines lines = rig.List();
    // January 2024 from Sunday: row 0 is 31, 1 .. 6; only Sunday is off.
    EXPECT_EQ(Slice(lines, 1, 3), (Lines{"text 31 in Days at 20,45 colour 333333",
                                         "text 1 in Days at 42,45 colour 111111",
                                         "text 2 in Days at 62,45 colour 111111"}));
    // The last ten lines are the seven names, the month, the year and the glass.
    EXPECT_EQ(Slice(lines, lines.size() - 10, 10),
              (Lines{"text Su in WeekDays at 22,30 colour 666666",
                     "text Mo in WeekDays at 42,30 colour 555555",
                     "text Tu in WeekDays at 62,30 colour 555555",
                     "text We in WeekDays at 82,30 colour 555555",
                     "text Th in WeekDays at 102,30 colour 555555",
                     "text Fr in WeekDays at 122,30 colour 555555",
                     "text Sa in WeekDays at 142,30 colour 555555",
                     "text January in Month at 40,10 colour 888888",
                     "text 2024 in Year at 120,10 colour 999999", "picture glass.png at 0,0"}));
    // Sunday the 7th, in the first column.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "text 7 in Days at 22,55 colour 222222"),
              lines.end());
}

// A box hides the names when its width or height is zero or negative: "10,35,150,20" is 15 high
// the wrong way round. A point hides its text only when both coordinates are 0, and a hidden month
// takes the year with it.
TEST(ListCalendar, WhatTheBoxesAndPointsHide) {
    struct Case {
        const char* name;
        const char* key;
        const char* value;
        bool names;
        bool month;
        bool year;
    } cases[] = {
        {"a week box with no width", "Week Box", "150,25,150,35", false, true, true},
        {"a week box whose right is left of its left", "Week Box", "150,25,10,35", false, true,
         true},
        {"a week box with no height", "Week Box", "10,35,150,20", false, true, true},
        {"a month at (0, 0) hides the year with it", "Month PosXY", "0,0", true, false, false},
        {"a month at (0, 5) is shown", "Month PosXY", "0,5", true, true, true},
        {"a year at (0, 0)", "Year PosXY", "0,0", true, true, false},
    };
    for (const Case& c : cases) {
        CalendarRig rig;
        rig.Key(c.key, c.value);
        int names = 0, months = 0, years = 0;
        for (const std::string& line : rig.List()) {
            // Each comparison adds 1 or 0, so the three sums count the lines by font.
            names += line.find(" in WeekDays ") != std::string::npos;
            months += line.find(" in Month ") != std::string::npos;
            years += line.find(" in Year ") != std::string::npos;
        }
        // The names come as a full row of seven or not at all.
        EXPECT_EQ(names, c.names ? 7 : 0) << c.name;
        EXPECT_EQ(months, c.month ? 1 : 0) << c.name;
        EXPECT_EQ(years, c.year ? 1 : 0) << c.name;
    }
}

// The halves are added to the cell's corner, then comes the move by (-3, 3). For 25 x 13 that is
// 50 - 2 - 3 = 45 and 60 - 1 + 3 = 62. Halves rounded down would be -3 and -2 and give "44,61".
TEST(ListCalendar, TodaysPicturePointHalvesTruncateTowardZero) {
    struct Case {
        int width, height;
        const char* at; // the cell of the 10th is (50, 60), 20 x 10
    } cases[] = {
        {15, 7, "49,64"},  // (20 - 15) / 2 = 2, (10 - 7) / 2 = 1
        {25, 13, "45,62"}, // (20 - 25) / 2 = -2, (10 - 13) / 2 = -1
        {20, 10, "47,63"},
    };
    for (const Case& c : cases) {
        CalendarRig rig;
        rig.Put(rig.skins->currentDayBackground, "todaybg.png", c.width, c.height);
        Lines lines = rig.List();
        // Before index 17 come the background, 7 days of December and 9 of January; the text 10 is
        // at 18 and the glass at 19.
        EXPECT_EQ(lines[17], std::string("picture todaybg.png at ") + c.at) << c.width;
        // The glass is still 16 x 8 but must share the point computed for the background's size,
        // so the two pictures stay aligned.
        EXPECT_EQ(lines[19], std::string("picture todayglass.png at ") + c.at) << c.width;
    }
}

TEST(ListCalendar, MissingPicturesAndTheLayeredCanvas) {
    CalendarRig rig;
    rig.backgroundIsCanvas = true;
    rig.skins->calendarGlass = {};
    rig.skins->currentDayBackground = {};
    rig.skins->currentDayGlass = {};
    Lines lines = rig.List();
    // A search from the back limited to position 0 finds the word only at the start of the line.
    for (const std::string& line : lines)
        EXPECT_NE(line.rfind("picture", 0), 0u) << line;
    // Without a picture the today text stays where it was.
    EXPECT_EQ(lines[16], "text 10 in Today at 62,65 colour 444444 shadow 777777");
}

TEST(DrawCalendar, PaintsTheListWithShadowsOnePixelDeep) {
    CalendarRig rig;
    // With the grey days gone the first text is the 1, which has a shadow, so both of its passes
    // follow the background at once.
    rig.Key("Show Grayed Days", "0");
    rig.Load();
    fakes::RecordingCanvas canvas;
    fakes::BlockTextRasterizer text{6, 9};
    DrawCalendar(canvas, text, rig.Scene());
    // "1" measures 6 x 9, rendered in 11 x 14, reduced to 9 x 10 and centred on
    // (22, 55); its shadow on (23, 56) first.
    EXPECT_EQ(Slice(canvas.lines, 0, 3),
              (Lines{"picture cal.png at 0,0", "alpha 9x10 at 19,51", "alpha 9x10 at 18,50"}));
    EXPECT_EQ(text.measured[0], "1");
    EXPECT_EQ(canvas.lines.back(), "picture glass.png at 0,0");
    // 31 days, 7 names, month and year: each a shadow and a text.
    EXPECT_EQ(canvas.lines.size(), 2u + 2 + 2 * (31 + 7 + 2));
}

// Each kind of text in its own font: the rasterizer is handed the font of
// the kind, by its record, for the shadow and the text alike.
TEST(DrawCalendar, EachKindOfTextInItsOwnFont) {
    // Notes the text, face and size of each rendering and then passes the call on, so the pixels
    // are still made as by the plain rasterizer.
    class FontsSeen : public fakes::BlockTextRasterizer {
    public:
        FontsSeen() : BlockTextRasterizer(6, 9) {}
        void Render(const std::string& text, const HostFont& font, unsigned flags, Pixel* pixels,
                    int width, int height) override {
            seen.push_back(text + " " + font.face + " " + std::to_string(font.size));
            BlockTextRasterizer::Render(text, font, flags, pixels, width, height);
        }
        Lines seen;
    };
    CalendarRig rig;
    rig.Load();
    // Each row names a font record of the config by member pointer, with a face and size no other
    // row has, so a mixed-up font can't go unnoticed.
    const struct {
        HostFont ClockConfig::*font;
        const char* face;
        int size;
    } fonts[] = {{&ClockConfig::daysFont, "DaysFace", 24},
                 {&ClockConfig::todayFont, "TodayFace", 27},
                 {&ClockConfig::weekDaysFont, "WeekFace", 21},
                 {&ClockConfig::monthFont, "MonthFace", 30},
                 {&ClockConfig::yearFont, "YearFace", 33}};
    for (const auto& f : fonts) {
        // Set after Load, so nothing read from the keys can replace these fonts.
        HostFont& font = (*rig.config).*f.font;
        std::snprintf(font.face, sizeof font.face, "%s", f.face);
        font.size = f.size;
    }
    fakes::RecordingCanvas canvas;
    FontsSeen text;
    DrawCalendar(canvas, text, rig.Scene());
    // A text with a shadow is rendered twice in a row, so it leaves two equal lines.
    auto Twice = [](const std::string& line) { return Lines{line, line}; };
    const Lines grey = {"25 DaysFace 24"};
    // 25 December (grey, no shadow), 1 January (a plain day), 6 January (a
    // weekend day), the 10th (today).
    EXPECT_EQ(Slice(text.seen, 0, 1), grey);
    EXPECT_EQ(Slice(text.seen, 7, 2), Twice("1 DaysFace 24"));
    // The seven grey days leave one entry each, 0 to 6. From there each day of January leaves two,
    // so day n starts at 7 + 2 * (n - 1): the 6th at 17 and the 10th at 25.
    EXPECT_EQ(Slice(text.seen, 7 + 2 * 5, 2), Twice("6 DaysFace 24"));
    EXPECT_EQ(Slice(text.seen, 7 + 2 * 9, 2), Twice("10 TodayFace 27"));
    // The names, the month and the year end the list.
    const std::size_t n = text.seen.size();
    // Seven names, the month and the year leave 18 entries. The size is unsigned, so with fewer
    // the subtractions below would wrap round to a huge index.
    ASSERT_GE(n, 18u);
    EXPECT_EQ(Slice(text.seen, n - 18, 2), Twice("Mo WeekFace 21"));
    EXPECT_EQ(Slice(text.seen, n - 6, 2), Twice("Su WeekFace 21"));
    EXPECT_EQ(Slice(text.seen, n - 4, 2), Twice("January MonthFace 30"));
    EXPECT_EQ(Slice(text.seen, n - 2, 2), Twice("2024 YearFace 33"));
}

// Month after month, a calendar drawn with the memo is the calendar drawn
// without it, operation for operation; only texts not drawn before are
// rasterised.
TEST(DrawCalendar, WithTheMemoEveryMonthIsDrawnAsWithoutIt) {
    CalendarRig rig;
    rig.Load();
    TextMemo memo;
    fakes::BlockTextRasterizer straight{6, 9}, kept{6, 9};
    std::size_t firstMonth = 0;
    // January comes twice, so the memo also meets a month whose texts it has already kept.
    for (int month : {1, 2, 12, 1, 7}) {
        SCOPED_TRACE(month);
        // Only the grid changes; the config, skins and names stay as loaded, and today stays 10
        // January.
        rig.grid = ShowMonth(month, fakes::Moment(2024, 1, 10, 12, 0, 0), rig.config->weekStartAt,
                             rig.names.months);
        DisplayList a, b;
        DrawCalendar(a, straight, rig.Scene());
        DrawCalendar(b, kept, rig.Scene(), &memo);
        // Stops the test on a difference, because the loop below indexes both lists by the length
        // of the first.
        ASSERT_EQ(a.ops.size(), b.ops.size());
        for (std::size_t i = 0; i < a.ops.size(); ++i)
            EXPECT_TRUE(SameDrawing(a.ops[i], b.ops[i])) << "operation " << i;
        // Zero means not taken yet, so the count is kept after the first month and then left
        // alone.
        if (firstMonth == 0)
            firstMonth = kept.measured.size();
    }
    // After January only the new month names and day numbers are new.
    EXPECT_LT(kept.measured.size(), firstMonth + 10);
    // Without the memo each month is rasterised from the start, the second January included, so
    // five months must take more than four times the first month's count.
    EXPECT_GT(straight.measured.size(), 4 * firstMonth);
}

} // namespace
} // namespace tw
