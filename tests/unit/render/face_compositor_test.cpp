#include "render/face_compositor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "face_rig.h"

namespace tw {
namespace {

using testing::FaceRig;
using Lines = std::vector<std::string>;

// Separate 20 x 30 digits (or a 205-pixel strip), Dots and No Dots 8, sides
// 5, a kerning skin, "Kerning" 2, the row at (10, 4).
void UseRow(FaceRig& rig, bool strip = false) {
    SkinSet& s = *rig.skins;
    if (strip) {
        rig.Put(s.digit[0], "digits.png", 205, 30);
    } else {
        for (int n = 0; n < 10; ++n)
            rig.Put(s.digit[n], "d" + std::to_string(n) + ".png", 20, 30);
    }
    rig.Put(s.dots, "dots.png", 8, 30);
    rig.Put(s.noDots, "nodots.png", 8, 30);
    rig.Put(s.leftSide, "left.png", 5, 30);
    rig.Put(s.rightSide, "right.png", 5, 30);
    rig.Put(s.kerning, "kern.png", 4, 30, kPictureThreePart);
    rig.config->kerning = 2;
    rig.config->offsetX = 10;
    rig.config->offsetY = 4;
}

TEST(ComposeFace, GlyphRowWithKerningPiecesButNoneAfterTheRightSide) {
    FaceRig rig;
    UseRow(rig);
    // The chime beside the (hidden) marker sits after the whole row.
    rig.Put(rig.skins->chimeIcon, "chime.png", 12, 12);
    rig.config->playChimes = 1;
    rig.config->chimePosition = 2;
    rig.config->chimeOffsetX = 1;
    rig.config->chimeOffsetY = 2;
    rig.Size();
    EXPECT_EQ(rig.config->clockWidth, 120);
    EXPECT_EQ(rig.Compose("12 34"), (Lines{
                                        "picture left.png at 10,4",
                                        "stretched kern.png 2x30 at 15,4",
                                        "picture d1.png at 17,4",
                                        "stretched kern.png 2x30 at 37,4",
                                        "picture d2.png at 39,4",
                                        "stretched kern.png 2x30 at 59,4",
                                        "picture nodots.png at 61,4",
                                        "stretched kern.png 2x30 at 69,4",
                                        "picture d3.png at 71,4",
                                        "stretched kern.png 2x30 at 91,4",
                                        "picture d4.png at 93,4",
                                        "stretched kern.png 2x30 at 113,4",
                                        "picture right.png at 115,4",
                                        // 115 + 5 + "Kerning" 2, then "ChimeOffsetX" 1.
                                        "picture chime.png at 123,2",
                                    }));
}

TEST(ComposeFace, KerningOfZeroOrLessDrawsNoPiecesButStillAdvances) {
    for (int kerning : {0, -3}) {
        FaceRig rig;
        UseRow(rig);
        rig.config->kerning = kerning;
        rig.Size();
        Lines lines = rig.Compose("1");
        EXPECT_EQ(lines, (Lines{"picture left.png at 10,4",
                                "picture d1.png at " + std::to_string(15 + kerning) + ",4",
                                "picture right.png at " + std::to_string(35 + 2 * kerning) + ",4"}))
            << kerning;
    }
}

TEST(ComposeFace, DigitStripDrawsTwentyPixelCells) {
    FaceRig rig;
    UseRow(rig, true);
    rig.Size();
    EXPECT_EQ(rig.Compose("_9:0"), (Lines{
                                       "picture left.png at 10,4",
                                       "stretched kern.png 2x30 at 15,4",
                                       // No "No Number Skin*": nothing drawn, the pen moves on.
                                       "cell 9/20 of digits.png at 19,4",
                                       "stretched kern.png 2x30 at 39,4",
                                       "picture dots.png at 41,4",
                                       "stretched kern.png 2x30 at 49,4",
                                       "cell 0/20 of digits.png at 51,4",
                                       "stretched kern.png 2x30 at 71,4",
                                       "picture right.png at 73,4",
                                   }));
}

// The row "12:34.56" up to the comma is the same in every case below; the
// seconds start at x = 115 + comma 4 + "Kerning" 2 + "SecOffsetX" 3, six lower.
TEST(ComposeFace, SecondsPartMovesThePenAndPicksItsPictures) {
    struct Case {
        const char* name;
        bool strip;
        int secondPictures; // 0 none, 1 a strip of 12-pixel cells, 2 separate pictures
        Lines seconds;
    } cases[] = {
        {"no second pictures: the main digits",
         false,
         0,
         {"picture d5.png at 124,10", "stretched kern.png 2x30 at 144,10",
          "picture d6.png at 146,10", "stretched kern.png 2x30 at 166,10",
          "picture right.png at 168,4"}},
        {"no second pictures with a digit strip: its cells",
         true,
         0,
         {"cell 5/20 of digits.png at 124,10", "stretched kern.png 2x30 at 144,10",
          "cell 6/20 of digits.png at 146,10", "stretched kern.png 2x30 at 166,10",
          "picture right.png at 168,4"}},
        {"a second strip",
         false,
         1,
         {"cell 5/12 of secs.png at 124,10", "stretched kern.png 2x20 at 136,10",
          "cell 6/12 of secs.png at 138,10", "stretched kern.png 2x20 at 150,10",
          "picture right.png at 152,4"}},
        {"second pictures, the missing one from the main digits",
         false,
         2,
         {"picture s5.png at 124,10", "stretched kern.png 2x20 at 134,10",
          "picture d6.png at 136,10", "stretched kern.png 2x30 at 156,10",
          "picture right.png at 158,4"}},
    };
    for (const Case& c : cases) {
        FaceRig rig;
        UseRow(rig, c.strip);
        SkinSet& s = *rig.skins;
        rig.Put(s.comma, "comma.png", 4, 30);
        if (c.secondPictures == 1)
            rig.Put(s.second[0], "secs.png", 120, 20);
        if (c.secondPictures == 2) {
            rig.Put(s.second[5], "s5.png", 10, 20);
            rig.Put(s.second[1], "s1.png", 10, 20);
        }
        rig.config->showSeconds = true;
        rig.config->secOffsetX = 3;
        rig.config->secOffsetY = 6;
        rig.Size();
        Lines lines = rig.Compose("12:34.56");
        ASSERT_EQ(lines.size(), 12u + 3u + c.seconds.size()) << c.name;
        // The comma, its piece, and the kerning skin stretched into the step.
        EXPECT_EQ(lines[12], "picture comma.png at 115,4") << c.name;
        EXPECT_EQ(lines[13], "stretched kern.png 2x30 at 119,4") << c.name;
        EXPECT_EQ(lines[14], "stretched kern.png 3x30 at 121,4") << c.name;
        EXPECT_EQ(Lines(lines.begin() + 15, lines.end()), c.seconds) << c.name;
    }
}

TEST(ComposeFace, MarkersDrawnOnlyInTheirFormatWithTheirOffsets) {
    struct Case {
        const char* glyphs;
        bool hours24;
        const char* picture; // drawn, or null
        int chimeX;          // the chime beside the marker
    } cases[] = {
        {"12:34h", true, "picture h24.png at 116,2", 115},
        {"12:34h", false, nullptr, 115},
        {"12:34p", false, "picture pm.png at 116,2", 115},
        {"12:34a", true, nullptr, 115},
        // In front: the marker starts at the row's pen after the left side.
        {"p12:34", false, "picture pm.png at 18,2", 17},
    };
    for (const Case& c : cases) {
        FaceRig rig;
        UseRow(rig);
        SkinSet& s = *rig.skins;
        rig.Put(s.h24, "h24.png", 16, 10);
        rig.Put(s.am, "am.png", 16, 10);
        rig.Put(s.pm, "pm.png", 16, 10);
        rig.Put(s.chimeIcon, "chime.png", 12, 12);
        rig.config->hours24 = c.hours24;
        rig.config->amPmPosition = c.glyphs[0] == 'p' ? 0 : 1;
        rig.config->h24OffsetX = 1;
        rig.config->h24OffsetY = -2;
        rig.config->sayTime = 1;
        rig.config->chimePosition = 2;
        rig.Size();
        Lines lines = rig.Compose(c.glyphs);
        Lines markers;
        for (const std::string& line : lines) {
            for (const char* name : {"h24.png", "am.png", "pm.png"}) {
                if (line.find(std::string("picture ") + name) == 0)
                    markers.push_back(line);
            }
        }
        EXPECT_EQ(markers, c.picture != nullptr ? Lines{c.picture} : Lines{})
            << c.glyphs << " " << c.hours24;
        // The piece follows the marker's width at the pen, not at the offset.
        const int at = c.glyphs[0] == 'p' ? 17 : 115;
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "stretched kern.png 2x10 at " + std::to_string(at + 16) + ",4"),
                  lines.end())
            << c.glyphs;
        EXPECT_EQ(lines.back(), "picture chime.png at " + std::to_string(c.chimeX) + ",0")
            << c.glyphs;
    }
}

TEST(ComposeFace, ColourBackgroundWithOutlineAndBorderBands) {
    struct Case {
        int borderWidth;
        Lines background;
    } cases[] = {
        {1, {"rectangle 0,0,2,2 fill 123456 outline 00AA00"}},
        {3,
         {"rectangle 0,0,6,6 fill 123456 outline 00AA00", "fill 0,0,3,6 with 00AA00",
          "fill 0,0,6,3 with 00AA00", "fill 0,3,6,6 with 00AA00", "fill 3,0,6,6 with 00AA00"}},
    };
    for (const Case& c : cases) {
        FaceRig rig;
        rig.config->backgroundType = 0;
        rig.config->borderWidth = c.borderWidth;
        rig.config->backgroundColor = 0x123456;
        rig.config->borderColor = 0x00AA00;
        rig.Size();
        EXPECT_EQ(rig.Compose("12:34"), c.background) << c.borderWidth;
    }
}

TEST(ComposeFace, LayersInTheirOrder) {
    FaceRig rig;
    SkinSet& s = *rig.skins;
    ClockConfig& c = *rig.config;
    rig.Put(s.main, "main.png", 100, 40);
    rig.Put(s.glass, "glass.png", 100, 40);
    rig.Put(s.dayIcon, "day.png", 10, 10);
    rig.Put(s.nightIcon, "night.png", 10, 10);
    rig.Put(s.chimeIcon, "chime.png", 8, 8);
    rig.Put(s.alarmIcon, "alarm.png", 8, 8);
    rig.Put(s.weekSkin, "week.png", 70, 6);
    rig.Put(s.decorative[0], "dec.png", 50, 4);
    rig.Put(s.digit[1], "d1.png", 10, 20);
    c.dayNightPosition = 1;
    c.dayNightOffsetX = 3;
    c.dayNightOffsetY = 4;
    c.playChimes = 1;
    c.chimeOffsetX = 60;
    c.alarmPosition = 1;
    c.alarmOffsetX = 2;
    c.alarmOffsetY = 1;
    c.weekOffsetX = 5;
    c.weekOffsetY = 30;
    c.decOffsetX = 40;
    c.decOffsetY = 33;
    c.showTextTime = true;
    c.shadow = true;
    c.shadowDeep = 2;
    c.textOffsetX = 1;
    c.textOffsetY = -1;
    rig.alarmArmed = true;
    rig.state.isDaytime = true;
    rig.state.weekDayIndex = 4;
    rig.Size({50, 12});
    // The anchor: (100 - 50 - 2) div 2 + 25 - 4 = 45, (40 - 12 - 2) div 2 + 6 + 4 = 23;
    // the centre (100 - 45 + 1, 40 - 23 - 1) = (56, 16); the text "1" is 10 x 12 tripled.
    EXPECT_EQ(rig.Compose("1", "1"), (Lines{
                                         "picture main.png at 0,0",
                                         "picture day.png at 3,4",
                                         "picture d1.png at 0,0",
                                         "picture chime.png at 60,0",
                                         "picture alarm.png at 90,1",
                                         "cell 4/10 of week.png at 5,30",
                                         "cell 1/5 of dec.png at 40,33",
                                         "alpha 11x11 at 53,13",
                                         "alpha 11x11 at 51,11",
                                         "picture glass.png at 0,0",
                                     }));

    // In front, at night, the alarm icon in its dark phase.
    c.dayNightPosition = 0;
    rig.state.isDaytime = false;
    rig.state.alarmIconPhase = false;
    Lines second = rig.Compose("1", "1");
    EXPECT_EQ(second[second.size() - 2], "picture night.png at 3,4");
    EXPECT_EQ(std::count(second.begin(), second.end(), "picture alarm.png at 90,1"), 0);
    EXPECT_EQ(second[4], "cell 2/5 of dec.png at 40,33");
}

TEST(ComposeFace, IconsNeedTheirSwitches) {
    struct Case {
        int playChimes, sayTime;
        bool armed, phase;
        bool chime, alarm;
    } cases[] = {
        {0, 0, false, true, false, false},
        {1, 0, false, true, true, false},
        {0, 2, true, true, true, true},
        {0, 0, true, false, false, false},
    };
    for (const Case& c : cases) {
        FaceRig rig;
        rig.Put(rig.skins->chimeIcon, "chime.png", 8, 8);
        rig.Put(rig.skins->alarmIcon, "alarm.png", 8, 8);
        rig.config->playChimes = c.playChimes;
        rig.config->sayTime = c.sayTime;
        rig.alarmArmed = c.armed;
        rig.state.alarmIconPhase = c.phase;
        rig.Size();
        Lines lines = rig.Compose("1");
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "picture chime.png at 0,0"),
                  c.chime ? 1 : 0);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "picture alarm.png at 0,0"),
                  c.alarm ? 1 : 0);
    }
}

TEST(ComposeFace, WeekIndicatorSingleCellOrFourLayers) {
    FaceRig alone;
    alone.Put(alone.skins->weekSkin, "week.png", 140, 10);
    alone.config->weekOffsetX = 3;
    alone.config->weekOffsetY = 2;
    alone.state.weekDayIndex = 6;
    alone.Size();
    EXPECT_EQ(alone.config->clockWidth, 23); // one cell and its offset
    EXPECT_EQ(alone.Compose(""), (Lines{"cell 6/20 of week.png at 3,2"}));

    FaceRig full;
    SkinSet& s = *full.skins;
    full.Put(s.weekBackground, "week-bg.png", 140, 10);
    full.Put(s.weekSkin, "week.png", 140, 10);
    full.Put(s.todayBackground, "today-bg.png", 20, 10);
    full.Put(s.todayGlass, "today-glass.png", 20, 10);
    full.config->weekOffsetX = 3;
    full.config->weekOffsetY = 2;
    full.state.weekDayIndex = 2;
    full.Size();
    EXPECT_EQ(full.Compose(""), (Lines{
                                    "picture week-bg.png at 3,2",
                                    "picture today-bg.png at 43,2",
                                    "picture week.png at 3,2",
                                    "picture today-glass.png at 43,2",
                                }));
}

TEST(ComposeFace, DecorativeFramesRunAtTheRedrawRate) {
    // Only "Decorative 0 Skin*": a strip shown as frames 1, 2, ..., 9, 0, 1.
    FaceRig strip;
    strip.Put(strip.skins->decorative[0], "dec.png", 105, 7);
    strip.config->decOffsetX = 6;
    strip.config->decOffsetY = 9;
    strip.Size();
    std::vector<std::string> shown;
    for (int i = 0; i < 11; ++i)
        shown.push_back(strip.Compose("").at(0));
    Lines expected;
    for (int frame : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1})
        expected.push_back("cell " + std::to_string(frame) + "/10 of dec.png at 6,9");
    EXPECT_EQ(shown, expected);

    // Separate frames up to the last one found; a missing frame draws nothing.
    FaceRig frames;
    SkinSet& s = *frames.skins;
    frames.Put(s.decorative[0], "dec0.png", 10, 7);
    frames.Put(s.decorative[2], "dec2.png", 10, 7);
    frames.Put(s.decorative[3], "dec3.png", 10, 7);
    frames.Size();
    Lines seen;
    for (int i = 0; i < 5; ++i) {
        Lines lines = frames.Compose("");
        seen.push_back(lines.empty() ? "-" : lines[0]);
    }
    EXPECT_EQ(seen, (Lines{"-", "picture dec2.png at 0,0", "picture dec3.png at 0,0",
                           "picture dec0.png at 0,0", "-"}));
}

TEST(ComposeFace, TaskbarFaceHasNoMainOrGlassAndShiftsByTaskOffset) {
    FaceRig rig;
    UseRow(rig);
    SkinSet& s = *rig.skins;
    ClockConfig& c = *rig.config;
    rig.Put(s.main, "main.png", 100, 20);
    rig.Put(s.glass, "glass.png", 100, 20);
    rig.Put(s.dayIcon, "day.png", 10, 10);
    rig.Put(s.chimeIcon, "chime.png", 8, 8);
    rig.Put(s.weekSkin, "week.png", 70, 6);
    rig.state.isDaytime = true;
    c.clockZOrder = 3;
    c.taskbarThickness = 40;
    c.taskOffset = 7;
    c.playChimes = 1;
    c.chimeOffsetX = 1;
    c.dayNightPosition = 0;
    rig.Size();
    // A face 34 high in a bar of 40: everything 3 lower, 7 further right.
    EXPECT_EQ(rig.geometry.taskbarCentring, 3);
    EXPECT_EQ(rig.Compose("0"), (Lines{
                                    "picture left.png at 17,7",
                                    "stretched kern.png 2x30 at 22,7",
                                    "picture d0.png at 24,7",
                                    "stretched kern.png 2x30 at 44,7",
                                    "picture right.png at 46,7",
                                    "picture chime.png at 8,3",
                                    "cell 0/10 of week.png at 7,3",
                                    "picture day.png at 0,3",
                                }));
}

TEST(ComposeFace, LayeredCanvasAlreadyShowsTheMainPicture) {
    FaceRig rig;
    rig.Put(rig.skins->main, "main.png", 100, 40);
    rig.Put(rig.skins->glass, "glass.png", 100, 40);
    rig.mainIsCanvas = true;
    rig.Size();
    EXPECT_EQ(rig.Compose(""), (Lines{"picture glass.png at 0,0"}));
}

TEST(ComposeFace, IconCountedFromTheRightKeepsItsDistance) {
    FaceRig rig;
    rig.Put(rig.skins->main, "main.png", 100, 40);
    rig.Put(rig.skins->chimeIcon, "chime.png", 8, 8);
    rig.config->playChimes = 1;
    rig.config->chimePosition = 1;
    rig.config->chimeOffsetX = 5;
    rig.config->clockZOrder = 3;
    rig.config->taskOffset = 2;
    rig.config->taskbarThickness = 40;
    rig.Size();
    // 104 - (5 + 8 + 2).
    EXPECT_EQ(rig.Compose("").at(0), "picture chime.png at 89,0");
}

} // namespace
} // namespace tw
