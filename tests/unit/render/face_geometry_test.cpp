#include "render/face_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "config/load_checks.h"
#include "face_rig.h"
#include "fakes/fake_config.h"
#include "fakes/fake_messages.h"
#include "render/locale_tables.h"

namespace tw {
namespace {

using testing::FaceRig;

// Four 20-pixel digits, Dots 8, sides 5, "Kerning" 2, "OffsetX" 10.
void UseRowOf120(FaceRig& rig, bool strip) {
    SkinSet& s = *rig.skins;
    if (strip) {
        rig.Put(s.digit[0], "digits.png", 205, 30);
    } else {
        for (int n = 0; n < 10; ++n)
            rig.Put(s.digit[n], "digit" + std::to_string(n) + ".png", 20, 30);
    }
    rig.Put(s.dots, "dots.png", 8, 30);
    rig.Put(s.leftSide, "left.png", 5, 30);
    rig.Put(s.rightSide, "right.png", 5, 30);
    rig.config->kerning = 2;
    rig.config->offsetX = 10;
}

TEST(FaceGeometry, GlyphRowSecondsAndMarkerSetTheWidth) {
    struct Case {
        const char* name;
        bool strip;
        bool seconds;
        int secondStripWidth; // 0: no second pictures
        int secOffsetX;
        int amPmPosition;
        int width;
        int secondWidth;
    } cases[] = {
        // 10 + 5 + 4 x 20 + 6 x 2 + 8 + 5.
        {"separate digits", false, false, 0, 0, 2, 120, 20},
        // Cells of 205 div 10; the last 5 columns are never shown.
        {"digit strip", true, false, 0, 0, 2, 120, 20},
        // No second pictures: 2 x (digit width + "Kerning") after comma and kerning.
        {"seconds drawn with the digits", false, true, 0, 0, 2, 120 + 0 + 2 + 2 * 22, 20},
        {"seconds with the strip's cells", true, true, 0, 3, 2, 120 + 2 + 2 * 22 + 3, 20},
        {"a second strip", false, true, 125, 0, 2, 120 + 2 + 2 * 14, 12},
        // The marker pictures are 16 wide.
        {"marker behind", false, false, 0, 0, 1, 120 + 16 + 2, 20},
        {"marker in front", false, false, 0, 0, 0, 120 + 16 + 2, 20},
    };
    for (const Case& c : cases) {
        FaceRig rig;
        UseRowOf120(rig, c.strip);
        SkinSet& s = *rig.skins;
        if (c.secondStripWidth > 0)
            rig.Put(s.second[0], "seconds.png", c.secondStripWidth, 20);
        rig.Put(s.am, "am.png", 16, 10);
        rig.Put(s.pm, "pm.png", 16, 10);
        rig.config->showSeconds = c.seconds;
        rig.config->secOffsetX = c.secOffsetX;
        rig.config->amPmPosition = c.amPmPosition;
        rig.Size();
        EXPECT_EQ(rig.config->clockWidth, c.width) << c.name;
        EXPECT_EQ(rig.config->clockHeight, 30) << c.name;
        EXPECT_EQ(rig.geometry.digitStrip, c.strip) << c.name;
        EXPECT_EQ(rig.geometry.digitWidth, 20) << c.name;
        EXPECT_EQ(rig.geometry.digitCellWidth, c.strip ? 20 : 0) << c.name;
        EXPECT_EQ(rig.geometry.secondWidth, c.secondWidth) << c.name;
        EXPECT_EQ(rig.geometry.secondStrip, c.secondStripWidth > 0) << c.name;
    }
}

TEST(FaceGeometry, PicturesAndIconsStretchTheFaceToTheirOffsets) {
    struct Case {
        const char* name;
        void (*setup)(FaceRig&);
        int width, height;
    } cases[] = {
        {"main and glass",
         [](FaceRig& r) {
             r.Put(r.skins->main, "main.png", 150, 40);
             r.Put(r.skins->glass, "glass.png", 160, 44);
         },
         160, 44},
        {"alarm icon at its offset",
         [](FaceRig& r) {
             r.Put(r.skins->alarmIcon, "alarm.png", 12, 12);
             r.config->alarmOffsetX = 130;
             r.config->alarmOffsetY = 40;
         },
         142, 52},
        {"chime icon at its offset",
         [](FaceRig& r) {
             r.Put(r.skins->chimeIcon, "chime.png", 12, 10);
             r.config->chimeOffsetX = 200;
             r.config->chimeOffsetY = 3;
         },
         212, 30},
        {"lowered seconds",
         [](FaceRig& r) {
             r.Put(r.skins->second[0], "s0.png", 10, 20);
             r.Put(r.skins->second[1], "s1.png", 10, 20);
             r.config->secOffsetY = 15;
         },
         120, 35},
        {"week strip with today's pictures",
         [](FaceRig& r) {
             r.Put(r.skins->weekSkin, "week.png", 140, 10);
             r.Put(r.skins->todayBackground, "today.png", 20, 10);
             r.config->weekOffsetX = 5;
             r.config->weekOffsetY = 33;
         },
         145, 43},
        // "7 Days Skin" alone: only one cell is reserved.
        {"week skin alone",
         [](FaceRig& r) {
             r.Put(r.skins->weekSkin, "week.png", 700, 10);
             r.config->weekOffsetX = 50;
         },
         150, 30},
        // Only "Decorative 0 Skin*": a ten-cell strip, one cell wide.
        {"decorative strip",
         [](FaceRig& r) {
             r.Put(r.skins->decorative[0], "dec0.png", 1300, 8);
             r.config->decOffsetY = 30;
         },
         130, 38},
        {"decorative frames",
         [](FaceRig& r) {
             r.Put(r.skins->decorative[0], "dec0.png", 30, 8);
             r.Put(r.skins->decorative[1], "dec1.png", 130, 8);
             r.config->decOffsetX = 1;
         },
         131, 30},
        {"day and night icons",
         [](FaceRig& r) {
             r.Put(r.skins->dayIcon, "day.png", 12, 14);
             r.Put(r.skins->nightIcon, "night.png", 14, 12);
             r.config->dayNightOffsetX = 110;
             r.config->dayNightOffsetY = 20;
         },
         124, 34},
    };
    for (const Case& c : cases) {
        FaceRig rig;
        UseRowOf120(rig, false);
        c.setup(rig);
        rig.Size();
        EXPECT_EQ(rig.config->clockWidth, c.width) << c.name;
        EXPECT_EQ(rig.config->clockHeight, c.height) << c.name;
    }
}

TEST(FaceGeometry, FlagsOfTheOptionalParts) {
    FaceRig rig;
    rig.Put(rig.skins->weekSkin, "week.png", 70, 10);
    rig.Put(rig.skins->decorative[0], "dec0.png", 100, 8);
    rig.Put(rig.skins->nightIcon, "night.png", 10, 10);
    rig.Size();
    const FaceGeometry& g = rig.geometry;
    EXPECT_TRUE(g.weekShown);
    EXPECT_TRUE(g.weekSingleCell);
    EXPECT_EQ(g.weekCellWidth, 10);
    EXPECT_TRUE(g.decorativeStrip);
    EXPECT_EQ(g.decorativeLast, 9);
    EXPECT_EQ(g.decorativeWidth, 10);
    EXPECT_TRUE(g.dayNightShown);

    FaceRig bare;
    bare.Size();
    EXPECT_FALSE(bare.geometry.weekShown);
    EXPECT_FALSE(bare.geometry.weekSingleCell);
    EXPECT_FALSE(bare.geometry.decorativeStrip);
    EXPECT_EQ(bare.geometry.decorativeLast, 0);
    EXPECT_FALSE(bare.geometry.dayNightShown);
    EXPECT_EQ(bare.config->clockWidth, 0);
    EXPECT_EQ(bare.config->clockHeight, 0);
}

TEST(FaceGeometry, AColourFaceAddsItsBorderOnEverySide) {
    struct Case {
        int backgroundType, borderWidth, width, height;
    } cases[] = {{0, 3, 126, 36}, {0, 1, 122, 32}, {1, 3, 120, 30}, {2, 3, 120, 30}};
    for (const Case& c : cases) {
        FaceRig rig;
        UseRowOf120(rig, false);
        rig.config->backgroundType = c.backgroundType;
        rig.config->borderWidth = c.borderWidth;
        rig.Size();
        EXPECT_EQ(rig.config->clockWidth, c.width) << c.backgroundType << "/" << c.borderWidth;
        EXPECT_EQ(rig.config->clockHeight, c.height) << c.backgroundType << "/" << c.borderWidth;
    }
}

TEST(FaceGeometry, TextLineAnchorCentresItWithRoomForTheShadow) {
    struct Case {
        const char* name;
        int faceWidth, faceHeight; // the main picture; 0: none
        TextSize text;
        int depth;
        int width, height, anchorX, anchorY;
    } cases[] = {
        // The width stays 100; the anchor is 29 + 20 - 4, so the centre lies at 55.
        {"narrow text on a wide face", 100, 30, {40, 12}, 1, 100, 30, 45, 18},
        // A face that grows for its text: 40 + 10 + 1 by 12 + 3 + 1.
        {"text wider than the face", 0, 0, {40, 12}, 1, 51, 16, 21, 11},
        {"deep shadow", 0, 0, {41, 13}, 3, 54, 19, 21, 11},
    };
    for (const Case& c : cases) {
        FaceRig rig;
        if (c.faceWidth > 0)
            rig.Put(rig.skins->main, "main.png", c.faceWidth, c.faceHeight);
        rig.config->showTextTime = true;
        rig.config->shadowDeep = c.depth;
        rig.Size(c.text);
        EXPECT_EQ(rig.config->clockWidth, c.width) << c.name;
        EXPECT_EQ(rig.config->clockHeight, c.height) << c.name;
        EXPECT_EQ(rig.geometry.textAnchorX, c.anchorX) << c.name;
        EXPECT_EQ(rig.geometry.textAnchorY, c.anchorY) << c.name;
    }

    // Without the text time the extent does not count.
    FaceRig off;
    off.Size({40, 12});
    EXPECT_EQ(off.config->clockWidth, 0);
    EXPECT_EQ(off.geometry.textAnchorX, 0);
}

TEST(FaceGeometry, FallbackLookMakesNoRoomForDigits) {
    FaceRig rig;
    UseRowOf120(rig, false);
    rig.config->fallbackLook = true;
    rig.config->showTextTime = true;
    rig.config->backgroundType = 0;
    rig.config->borderWidth = 2;
    rig.config->shadowDeep = 1;
    rig.Size({80, 16});
    EXPECT_EQ(rig.config->clockWidth, 101); // 80 + 20 + 1
    EXPECT_EQ(rig.config->clockHeight, 21); // 16 + 4 + 1
}

// The digit strip is a rule of the glyph row's step, which the fallback look
// skips: a fallback face takes "Number 0 Skin" as one picture, so seconds
// drawn with the digits take its whole width, and the row draws it whole.
TEST(FaceGeometry, FallbackLookReadsNoDigitStrip) {
    struct Case {
        bool fallback;
        bool strip;
        int digitWidth, width, height;
        const char* zero; // what the glyph row draws for a "0"
    } cases[] = {
        // 4 x 20 + seconds 2 x 20, border 2 x 2; 30 + 4 high.
        {false, true, 20, 124, 34, "cell 0/20 of digits.png at 0,0"},
        // Seconds 2 x 200, border 2 x 2; the text line sets the height: 16 + 4 + 1.
        {true, false, 200, 404, 21, "picture digits.png at 0,0"},
    };
    for (const Case& c : cases) {
        FaceRig rig;
        rig.Put(rig.skins->digit[0], "digits.png", 200, 30);
        ClockConfig& config = *rig.config;
        config.fallbackLook = c.fallback;
        config.showSeconds = true;
        config.showTextTime = true;
        config.backgroundType = 0;
        config.borderWidth = 2;
        config.shadowDeep = 1;
        rig.Size({80, 16});
        EXPECT_EQ(rig.geometry.digitStrip, c.strip) << c.fallback;
        EXPECT_EQ(rig.geometry.digitWidth, c.digitWidth) << c.fallback;
        EXPECT_EQ(rig.geometry.secondWidth, c.digitWidth) << c.fallback;
        EXPECT_EQ(config.clockWidth, c.width) << c.fallback;
        EXPECT_EQ(config.clockHeight, c.height) << c.fallback;
        auto lines = rig.Compose("0");
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.zero), lines.end()) << c.fallback;
    }
}

// "TaskOffset" 4 in a taskbar 30 high: the face is centred across the bar
// and keeps margins of 4 on both sides, also when it was too tall to stay.
TEST(FaceGeometry, TaskbarCentringAndMargins) {
    struct Case {
        int faceHeight;
        int zOrderAfter;
        bool message;
        int centring;
    } cases[] = {
        {20, 3, false, 5}, {29, 3, false, 0}, {30, 3, false, 0},
        {36, 3, false, 0}, {37, 1, true, 0},
    };
    for (const Case& c : cases) {
        FaceRig rig;
        rig.Put(rig.skins->main, "main.png", 100, c.faceHeight);
        ClockConfig& cfg = *rig.config;
        cfg.clockZOrder = 3;
        cfg.taskOffset = 4;
        cfg.taskbarThickness = 30;
        cfg.offsetY = 2;
        cfg.textOffsetY = 1;
        cfg.weekOffsetY = 3;
        cfg.showTextTime = true;
        cfg.shadowDeep = 0;
        rig.ComputeMaxima();
        rig.geometry = ComputeFaceGeometry(cfg, *rig.skins, {40, 10});
        const int anchor = rig.geometry.textAnchorX;

        fakes::FakeConfig store;
        fakes::FakeMessages messages;
        CheckTaskbarFit(cfg, store, messages);
        ApplyTaskbarGeometry(cfg, rig.geometry);

        EXPECT_EQ(cfg.clockZOrder, c.zOrderAfter) << c.faceHeight;
        EXPECT_EQ(messages.shown.size(), c.message ? 1u : 0u) << c.faceHeight;
        EXPECT_EQ(rig.geometry.taskbarCentring, c.centring) << c.faceHeight;
        EXPECT_EQ(cfg.offsetY, 2 + c.centring) << c.faceHeight;
        EXPECT_EQ(cfg.textOffsetY, 1 + c.centring) << c.faceHeight;
        EXPECT_EQ(cfg.weekOffsetY, 3 + c.centring) << c.faceHeight;
        EXPECT_EQ(cfg.clockHeight, c.faceHeight) << c.faceHeight;
        EXPECT_EQ(cfg.clockWidth, 108) << c.faceHeight;
        EXPECT_EQ(rig.geometry.textAnchorX, anchor + 4) << c.faceHeight;
    }
}

TEST(FaceGeometry, OutsideTheTaskbarNothingMoves) {
    FaceRig rig;
    rig.Put(rig.skins->main, "main.png", 100, 20);
    rig.config->taskbarThickness = 30;
    rig.config->offsetY = 2;
    rig.Size();
    EXPECT_EQ(rig.geometry.taskbarCentring, 0);
    EXPECT_EQ(rig.config->offsetY, 2);
    EXPECT_EQ(rig.config->clockWidth, 100);
}

TEST(FaceGeometry, ExtremeSettingsSaturateInsteadOfOverflowing) {
    FaceRig rig;
    UseRowOf120(rig, false);
    rig.config->kerning = 2000000000;
    rig.config->offsetX = 2000000000;
    rig.config->backgroundType = 0;
    rig.config->borderWidth = 2000000000;
    rig.Size();
    EXPECT_EQ(rig.config->clockWidth, 2147483647);
    EXPECT_GT(rig.config->clockHeight, 0);
}

TEST(MeasureTextLine, MeasuresTheFormattedLineWithTheColonShown) {
    ClockConfig c;
    // As prepared by the loader: the quoted star travels as code 1.
    c.timeFormat = "hh*nn\"\x01\"";
    c.measureFont.size = 9;
    fakes::BlockTextRasterizer raster(7, 11);
    TableLocale locale(LocaleLanguage::English);
    LocalTime t;
    t.hour = 9;
    t.minute = 5;
    TextSize size = MeasureTextLine(c, raster, locale, t);
    ASSERT_EQ(raster.measured.size(), 1u);
    EXPECT_EQ(raster.measured[0], "09:05*");
    EXPECT_EQ(size.width, 6 * 7);
    EXPECT_EQ(size.height, 11);
}

} // namespace
} // namespace tw
