#include "render/face_geometry.h"

#include <algorithm>

#include "base/clock_modes.h"
#include "config/int_math.h"
#include "render/time_format.h"

namespace tw {

namespace {

// Settings may hold any 32-bit value: sums are taken wide and saturated
// only when stored.
using Wide = std::int64_t;

Wide WidthOf(const HostPicture& p) {
    return IsLoaded(p) ? p.width : 0;
}

Wide HeightOf(const HostPicture& p) {
    return IsLoaded(p) ? p.height : 0;
}

bool AnyLoaded(const HostPicture (&pictures)[10], int from) {
    for (int i = from; i < 10; ++i) {
        if (IsLoaded(pictures[i]))
            return true;
    }
    return false;
}

// Step 1's rule, only for a face that draws its digits.
void ApplyDigitStripRule(FaceGeometry& g, const SkinSet& s) {
    g.digitStrip = !AnyLoaded(s.digit, 1);
    g.digitCellWidth = g.digitStrip ? SaturateToInt32(WidthOf(s.digit[0]) / 10) : 0;
    g.digitWidth = g.digitStrip ? g.digitCellWidth : s.digitWidth;
}

// Step 2's rule, after the digits': seconds without pictures of their own
// take the digit width. Only the seconds read it.
void ApplySecondStripRule(FaceGeometry& g, const SkinSet& s) {
    g.secondStrip = WidthOf(s.second[0]) != 0 && !AnyLoaded(s.second, 1);
    g.secondCellWidth = g.secondStrip ? SaturateToInt32(WidthOf(s.second[0]) / 10) : 0;
    if (g.secondStrip)
        g.secondWidth = g.secondCellWidth;
    else if (!AnyLoaded(s.second, 0))
        g.secondWidth = g.digitWidth; // the seconds are drawn with the main digits
    else
        g.secondWidth = s.secondWidth;
}

void ApplyDecorativeStripRule(FaceGeometry& g, const SkinSet& s) {
    g.decorativeStrip = IsLoaded(s.decorative[0]) && !AnyLoaded(s.decorative, 1);
    g.decorativeLast = g.decorativeStrip ? 9 : s.decorativeLast;
    g.decorativeWidth =
        g.decorativeStrip ? SaturateToInt32(WidthOf(s.decorative[0]) / 10) : s.decorativeWidth;
}

} // namespace

FaceGeometry ComputeFaceGeometry(ClockConfig& c, const SkinSet& s, TextSize text) {
    FaceGeometry g;
    g.digitWidth = s.digitWidth; // the pictures' own, unless the digits form a strip
    ApplyDecorativeStripRule(g, s);
    g.weekShown = s.weekWidth > 0 && s.weekHeight > 0;
    g.weekCellWidth = s.weekWidth / 7;
    g.weekSingleCell = !IsLoaded(s.weekBackground) && !IsLoaded(s.todayGlass) &&
                       !IsLoaded(s.todayBackground) && IsLoaded(s.weekSkin);
    g.dayNightShown = s.dayNightWidth > 0 && s.dayNightHeight > 0;

    const Wide kerning = c.kerning;
    Wide w = c.clockWidth;
    Wide h = c.clockHeight;

    // 1. The glyph row; a fallback look has no digits to make room for, and
    // its digit pictures are not read as a strip.
    if (!c.fallbackLook) {
        ApplyDigitStripRule(g, s);
        w = std::max(w, c.offsetX + WidthOf(s.leftSide) + 4 * Wide{g.digitWidth} + 6 * kerning +
                            s.separatorWidth + WidthOf(s.rightSide));
        h = std::max(h, Wide{s.digitHeight} + c.offsetY);
    }
    // 2-3. Seconds and marker lengthen the row.
    ApplySecondStripRule(g, s);
    if (c.showSeconds)
        w += WidthOf(s.comma) + kerning + 2 * (g.secondWidth + kerning) + c.secOffsetX;
    if (c.amPmPosition == 0 || c.amPmPosition == 1)
        w += s.markerWidth + kerning;
    // 4-7. Pictures and icons at their offsets.
    w = std::max({w, WidthOf(s.main), WidthOf(s.glass), WidthOf(s.alarmIcon) + c.alarmOffsetX,
                  WidthOf(s.chimeIcon) + c.chimeOffsetX});
    h = std::max({h, HeightOf(s.alarmIcon) + c.alarmOffsetY, HeightOf(s.chimeIcon) + c.chimeOffsetY,
                  Wide{s.secondHeight} + c.secOffsetY});
    if (g.weekShown) {
        Wide weekWidth = g.weekSingleCell ? g.weekCellWidth : s.weekWidth;
        w = std::max(w, weekWidth + c.weekOffsetX);
        h = std::max(h, Wide{s.weekHeight} + c.weekOffsetY);
    }
    if (g.decorativeLast > 0) {
        h = std::max(h, Wide{s.decorativeHeight} + c.decOffsetY);
        w = std::max(w, Wide{g.decorativeWidth} + c.decOffsetX);
    }
    if (g.dayNightShown) {
        h = std::max(h, Wide{s.dayNightHeight} + c.dayNightOffsetY);
        w = std::max(w, Wide{s.dayNightWidth} + c.dayNightOffsetX);
    }
    // 8. A colour face has its border around everything.
    if (c.backgroundType == 0) {
        w += 2 * Wide{c.borderWidth};
        h += 2 * Wide{c.borderWidth};
    }
    // 9. The text line, with room for its shadow.
    if (c.showTextTime) {
        const Wide ex = text.width, ey = text.height, depth = c.shadowDeep;
        w = std::max(w, ex + ex / 4 + depth);
        h = std::max(h, ey + ey / 4 + depth);
        g.textAnchorX = SaturateToInt32((w - ex - depth) / 2 + ex / 2 - 4);
        g.textAnchorY = SaturateToInt32((h - ey - depth) / 2 + ey / 2 + 4);
    }
    c.clockWidth = SaturateToInt32(w);
    c.clockHeight = SaturateToInt32(h);
    return g;
}

void ApplyTaskbarGeometry(ClockConfig& c, FaceGeometry& g) {
    g.taskbarCentring = 0;
    if (c.clockZOrder == kPlaceInTaskbar && c.taskbarThickness > c.clockHeight)
        g.taskbarCentring = SaturateToInt32((Wide{c.taskbarThickness} - c.clockHeight) / 2);
    for (std::int32_t* offset : {&c.offsetY, &c.textOffsetY, &c.alarmOffsetY, &c.chimeOffsetY,
                                 &c.dayNightOffsetY, &c.weekOffsetY, &c.decOffsetY})
        *offset = SaturatingAdd(*offset, g.taskbarCentring);
    // kKeyTaskOffset is read only for the taskbar; elsewhere it is 0.
    c.clockWidth = SaturatingAdd(c.clockWidth, SaturatingMul(c.taskOffset, 2));
    g.textAnchorX = SaturatingAdd(g.textAnchorX, c.taskOffset);
}

TextSize MeasureTextLine(const ClockConfig& c, TextRasterizer& text, LocalePort& locale,
                         const LocalTime& now) {
    std::string line = FormatTextTime(c.timeFormat, now, locale);
    for (char& ch : line) {
        if (ch == '*')
            ch = ':';
        else if (ch == '\x01')
            ch = '*';
    }
    return text.Measure(line, c.measureFont, 0);
}

} // namespace tw
