/*
 * Paints one frame of the face back to front, each layer over the ones before it. A GlyphRow pen
 * walks through the glyph codes, moving right by each picture's width plus the kerning. Where the
 * pen stops and where the marker began can later place the chime and alarm icons, so the row has
 * to be finished before them. Of the state, the code here writes only the decorative frame
 * counter.
 */
#include "render/face_compositor.h"

#include "base/clock_modes.h"
#include "config/int_math.h"
#include "render/alpha_text.h"

namespace tw {

namespace {

using Wide = std::int64_t;

// Offsets are summed in 64 bits and narrowed only here, so an extreme setting stops at the int
// limit instead of wrapping round.
int Px(Wide v) {
    return SaturateToInt32(v);
}

// The glyph row's pen and its flags, fresh for each composition.
class GlyphRow {
public:
    // x_ and y_ are computed from c_, so c_ must stay declared before them: members are
    // initialised in declaration order.
    GlyphRow(Canvas& canvas, const FaceScene& scene)
        : canvas_(canvas), c_(scene.config), s_(scene.skins), g_(scene.geometry),
          x_(Wide{c_.offsetX} + c_.taskOffset), y_(c_.offsetY) {}

    // An unlisted code draws nothing and leaves the pen where it is.
    void Draw(char code) {
        switch (code) {
            case 'L':
                LeaveSeconds();
                Plain(s_.leftSide, true);
                break;
            case '_': Plain(s_.noNumber, true); break;
            case ':': Plain(s_.dots, true); break;
            case ' ':
                Plain(s_.noDots, true);
                LeaveSeconds();
                break;
            case '.':
                Plain(s_.comma, true);
                EnterSeconds();
                break;
            case 'a': Marker(s_.am, !c_.hours24); break;
            case 'p': Marker(s_.pm, !c_.hours24); break;
            case 'h': Marker(s_.h24, c_.hours24); break;
            case 'R':
                LeaveSeconds();
                Plain(s_.rightSide, false);
                break;
            default:
                if (code >= '0' && code <= '9')
                    Digit(code - '0');
                break;
        }
    }

    Wide PenX() const { return x_; }
    Wide MarkerX() const { return markerX_; }

private:
    void Picture(const HostPicture& p, Wide x, Wide y) {
        if (IsLoaded(p))
            canvas_.DrawPicture(p, Px(x), Px(y));
    }

    // kKeyKerningSkin stretched into the gap after a glyph w wide and h high.
    void KerningPiece(Wide w, Wide h) {
        // Must run before the pen moves, since it starts at x_ + w. With the pen at 20, w 10 and
        // kerning 3 it fills 30 to 33, where the pen goes next.
        if (c_.kerning > 0 && h > 0 && IsLoaded(s_.kerning))
            canvas_.DrawStretched(s_.kerning, Px(x_ + w), Px(y_), c_.kerning, Px(h));
    }

    // A picture that isn't loaded counts as 0 wide, so the pen moves by the kerning alone.
    void Plain(const HostPicture& p, bool piece) {
        const Wide w = IsLoaded(p) ? p.width : 0;
        const Wide h = IsLoaded(p) ? p.height : 0;
        Picture(p, x_, y_);
        if (piece)
            KerningPiece(w, h);
        x_ += w + c_.kerning;
    }

    void Cell(const HostPicture& strip, int n, std::int32_t cellWidth) {
        if (IsLoaded(strip) && cellWidth > 0)
            canvas_.DrawPictureCell(strip, Px(x_), Px(y_), n, cellWidth);
        KerningPiece(cellWidth, IsLoaded(strip) ? strip.height : 0);
        x_ += Wide{cellWidth} + c_.kerning;
    }

    void MainDigit(int n) {
        if (g_.digitStrip)
            Cell(s_.digit[0], n, g_.digitCellWidth);
        else
            Plain(s_.digit[n], true);
    }

    // Without a strip the seconds choose digit by digit: a set lacking only its 7 shows the main
    // 7, still at the seconds' height.
    void Digit(int n) {
        if (!inSeconds_)
            MainDigit(n);
        else if (g_.secondStrip && IsLoaded(s_.second[0]))
            Cell(s_.second[0], n, g_.secondCellWidth);
        else if (IsLoaded(s_.second[n]))
            Plain(s_.second[n], true);
        else
            MainDigit(n);
    }

    // A hidden marker still takes its width, so the row keeps its length. The h24 offsets move
    // only the picture; the filler, the pen and markerX_ ignore them.
    void Marker(const HostPicture& p, bool shown) {
        LeaveSeconds();
        if (shown)
            Picture(p, x_ + c_.h24OffsetX, y_ + c_.h24OffsetY);
        const Wide w = IsLoaded(p) ? p.width : 0;
        KerningPiece(w, IsLoaded(p) ? p.height : 0);
        markerX_ = x_;
        x_ += w + c_.kerning;
    }

    // The guard keeps a second comma from adding the offsets twice and from overwriting savedY_
    // with the shifted height.
    void EnterSeconds() {
        if (inSeconds_)
            return;
        if (c_.secOffsetX > 0 && IsLoaded(s_.kerning) && s_.kerning.height > 0)
            canvas_.DrawStretched(s_.kerning, Px(x_), Px(y_), c_.secOffsetX, s_.kerning.height);
        x_ += c_.secOffsetX;
        savedY_ = y_;
        y_ += c_.secOffsetY;
        inSeconds_ = true;
    }

    // Only the height goes back; the shift by secOffsetX stays, as later glyphs follow the
    // seconds.
    void LeaveSeconds() {
        if (!inSeconds_)
            return;
        y_ = savedY_;
        inSeconds_ = false;
    }

    Canvas& canvas_;
    const ClockConfig& c_;
    const SkinSet& s_;
    const FaceGeometry& g_;
    Wide x_;
    Wide y_;
    Wide savedY_ = 0;
    Wide markerX_ = 0;
    bool inSeconds_ = false;
};

void DrawIf(Canvas& canvas, const HostPicture& p, Wide x, Wide y) {
    if (IsLoaded(p))
        canvas.DrawPicture(p, Px(x), Px(y));
}

void Background(Canvas& canvas, const FaceScene& scene) {
    const ClockConfig& c = scene.config;
    const bool taskbar = c.clockZOrder == kPlaceInTaskbar;
    // The picture is left out in the taskbar and when the canvas already is that picture. Types
    // other than 0 and 1 paint nothing.
    if (c.backgroundType == 1) {
        if (!taskbar && !scene.mainIsCanvas)
            DrawIf(canvas, scene.skins.main, 0, 0);
        return;
    }
    if (c.backgroundType != 0)
        return;
    const HostRect r = scene.client;
    canvas.Rectangle(r, c.backgroundColor, c.borderColor);
    const std::int32_t bw = c.borderWidth;
    if (bw <= 1)
        return;
    // The left and top strips end at bw itself, which relies on a client rectangle starting at
    // 0,0, as Windows ones do. With a bottom of 50 and bw 3 the bottom strip runs from 47 to 50.
    canvas.FillRect({r.left, r.top, bw, r.bottom}, c.borderColor);
    canvas.FillRect({r.left, r.top, r.right, bw}, c.borderColor);
    canvas.FillRect({r.left, SaturatingAdd(r.bottom, -bw), r.right, r.bottom}, c.borderColor);
    canvas.FillRect({SaturatingAdd(r.right, -bw), r.top, r.right, r.bottom}, c.borderColor);
}

void DayNightIcon(Canvas& canvas, const FaceScene& scene, const FaceState& state) {
    const HostPicture& icon = state.isDaytime ? scene.skins.dayIcon : scene.skins.nightIcon;
    DrawIf(canvas, icon, scene.config.dayNightOffsetX, scene.config.dayNightOffsetY);
}

// Chime and alarm icons: counted from the left, from the right, or beside
// the marker (after the whole row when there is none).
Wide IconX(const FaceScene& scene, const GlyphRow& row, std::int32_t position, std::int32_t offsetX,
           const HostPicture& icon) {
    const ClockConfig& c = scene.config;
    // The row's pen started with taskOffset, so the default case doesn't add it again. In case 1,
    // clockWidth 200, an icon 16 wide and an offset of 5 give x = 179 when taskOffset is 0.
    switch (position) {
        case 0: return Wide{offsetX} + c.taskOffset;
        case 1: return c.clockWidth - (Wide{offsetX} + icon.width + c.taskOffset);
        default: {
            bool marker = c.amPmPosition == 0 || c.amPmPosition == 1;
            return (marker ? row.MarkerX() : row.PenX()) + offsetX;
        }
    }
}

void WeekIndicator(Canvas& canvas, const FaceScene& scene, const FaceState& state) {
    const ClockConfig& c = scene.config;
    const SkinSet& s = scene.skins;
    const FaceGeometry& g = scene.geometry;
    const Wide x0 = Wide{c.weekOffsetX} + c.taskOffset;
    const Wide y0 = c.weekOffsetY;
    const int i = state.weekDayIndex;
    if (g.weekSingleCell) {
        if (g.weekCellWidth > 0)
            canvas.DrawPictureCell(s.weekSkin, Px(x0), Px(y0), i, g.weekCellWidth);
        return;
    }
    // With x0 10, cells 20 wide and index 3, today starts at 70. The whole skin is drawn between
    // today's background and today's glass, so the order matters.
    const Wide today = x0 + Wide{i} * g.weekCellWidth;
    DrawIf(canvas, s.weekBackground, x0, y0);
    DrawIf(canvas, s.todayBackground, today, y0);
    DrawIf(canvas, s.weekSkin, x0, y0);
    DrawIf(canvas, s.todayGlass, today, y0);
}

void DecorativeFrame(Canvas& canvas, const FaceScene& scene, FaceState& state) {
    const ClockConfig& c = scene.config;
    const FaceGeometry& g = scene.geometry;
    const SkinSet& s = scene.skins;
    // Advances before drawing, so each call moves one frame on: with a last frame of 9 the count
    // runs 8, 9, 0.
    state.decorativeFrame += 1;
    if (state.decorativeFrame > g.decorativeLast || state.decorativeFrame < 0)
        state.decorativeFrame = 0;
    const Wide x = Wide{c.decOffsetX} + c.taskOffset;
    const Wide y = c.decOffsetY;
    if (g.decorativeStrip) {
        if (g.decorativeWidth > 0)
            canvas.DrawPictureCell(s.decorative[0], Px(x), Px(y), state.decorativeFrame,
                                   g.decorativeWidth);
    } else if (state.decorativeFrame <= 9) {
        // The array holds ten pictures; a frame number above 9 draws nothing rather than reading
        // past it.
        DrawIf(canvas, s.decorative[state.decorativeFrame], x, y);
    }
}

} // namespace

void ComposeFace(Canvas& canvas, TextRasterizer& text, const FaceScene& scene, FaceState& state) {
    const ClockConfig& c = scene.config;
    const SkinSet& s = scene.skins;
    const FaceGeometry& g = scene.geometry;
    const bool taskbar = c.clockZOrder == kPlaceInTaskbar;

    // 1-2.
    GlyphRow row(canvas, scene);
    Background(canvas, scene);
    // 3.
    if (c.dayNightPosition == 1)
        DayNightIcon(canvas, scene, state);
    // 4.
    row.Draw('L');
    for (char code : state.glyphs)
        row.Draw(code);
    row.Draw('R');
    // 5-6.
    if (c.playChimes > 0 || c.sayTime > 0)
        DrawIf(canvas, s.chimeIcon, IconX(scene, row, c.chimePosition, c.chimeOffsetX, s.chimeIcon),
               c.chimeOffsetY);
    if (scene.alarmArmed && state.alarmIconPhase)
        DrawIf(canvas, s.alarmIcon, IconX(scene, row, c.alarmPosition, c.alarmOffsetX, s.alarmIcon),
               c.alarmOffsetY);
    // 7-8.
    if (g.weekShown)
        WeekIndicator(canvas, scene, state);
    if (g.decorativeLast > 0)
        DecorativeFrame(canvas, scene, state);
    // 9.
    if (c.showTextTime) {
        // The anchors are distances from the right and bottom edges. With a width of 200, text 80
        // wide and a shadow depth of 2, textAnchorX is 59 + 40 - 4 = 95, so x is 105 plus the
        // offset.
        DrawShadowedText(canvas, text, Px(Wide{c.clockWidth} - g.textAnchorX + c.textOffsetX),
                         Px(Wide{c.clockHeight} - g.textAnchorY + c.textOffsetY), state.textTime,
                         c.textFont, c.shadow, c.textColor, c.shadowColor, c.shadowDeep);
    }
    // 10-11.
    if (c.dayNightPosition == 0)
        DayNightIcon(canvas, scene, state);
    if (!taskbar)
        DrawIf(canvas, s.glass, 0, 0);
}

} // namespace tw
