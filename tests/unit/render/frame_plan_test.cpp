#include "render/frame_plan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "face_rig.h"

namespace tw {
namespace {

using testing::FaceRig;

// A canvas whose pixels remember every operation that covered them, in
// order: two pixels are equal only when the same operations drew them in
// the same order, so any difference a shortcut makes shows.
class InkCanvas final : public ClippedCanvas {
public:
    InkCanvas(int width, int height) : width_(width), height_(height), ink_(Size(), 7) {}

    void SetClip(const HostRect& clip) override { clip_ = clip; }
    void DrawPicture(const HostPicture& p, int x, int y) override {
        Paint(Id(1, p.bitmap, x, y, 0), {x, y, x + p.width, y + p.height});
    }
    void DrawPictureCell(const HostPicture& p, int x, int y, int cell, int cellWidth) override {
        Paint(Id(2, p.bitmap, x, y, cell * 1000 + cellWidth), {x, y, x + cellWidth, y + p.height});
    }
    void DrawStretched(const HostPicture& p, int x, int y, int w, int h) override {
        Paint(Id(3, p.bitmap, x, y, w * 1000 + h), {x, y, x + w, y + h});
    }
    void Rectangle(const HostRect& r, std::uint32_t fill, std::uint32_t outline) override {
        Paint(Id(4, nullptr, r.left, r.top, fill ^ outline), r);
    }
    void FillRect(const HostRect& r, std::uint32_t colour) override {
        Paint(Id(5, nullptr, r.left, r.top, colour), r);
    }
    void DrawAlphaPixels(const Pixel* pixels, int w, int h, int x, int y) override {
        std::uint64_t sum = 0;
        for (int i = 0; i < w * h; ++i)
            sum = sum * 131 + pixels[i];
        Paint(Id(6, nullptr, x, y, sum), {x, y, x + w, y + h});
    }

    void Reset() { ink_.assign(Size(), 7); }
    void CopyFrom(const InkCanvas& other, const HostRect& r) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                ink_[Index(x, y)] = other.ink_[Index(x, y)];
    }
    const std::vector<std::uint64_t>& Ink() const { return ink_; }

private:
    std::size_t Size() const { return static_cast<std::size_t>(width_) * height_; }
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
    static std::uint64_t Id(int kind, const void* p, int x, int y, std::uint64_t more) {
        return (reinterpret_cast<std::uintptr_t>(p) * 1000003u) ^ (std::uint64_t(kind) << 56) ^
               (std::uint64_t(std::uint32_t(x)) << 32) ^ (std::uint64_t(std::uint32_t(y)) << 16) ^
               (more * 2654435761u);
    }
    void Paint(std::uint64_t id, const HostRect& r) {
        const HostRect at = Intersection(Intersection(r, clip_), {0, 0, width_, height_});
        for (int y = at.top; y < at.bottom; ++y)
            for (int x = at.left; x < at.right; ++x)
                ink_[Index(x, y)] = ink_[Index(x, y)] * 1099511628211ull + id;
    }

    int width_, height_;
    std::vector<std::uint64_t> ink_;
    HostRect clip_{};
};

// A face with every layer that moves: digits of a strip, the blinking
// separator, seconds, the alarm icon, a decorative animation, a text line,
// over a main picture and under a glass.
void UseMovingFace(FaceRig& rig) {
    SkinSet& s = *rig.skins;
    ClockConfig& c = *rig.config;
    rig.Put(s.main, "main.png", 190, 76);
    rig.Put(s.glass, "glass.png", 190, 76);
    rig.Put(s.digit[0], "digits.png", 220, 38);
    rig.Put(s.dots, "dots.png", 8, 38);
    rig.Put(s.noDots, "nodots.png", 8, 38);
    rig.Put(s.comma, "comma.png", 6, 38);
    rig.Put(s.leftSide, "left.png", 6, 38);
    rig.Put(s.rightSide, "right.png", 6, 38);
    rig.Put(s.kerning, "kern.png", 4, 38, kPictureThreePart);
    rig.Put(s.alarmIcon, "alarm.png", 12, 12);
    for (int i = 0; i < 3; ++i)
        rig.Put(s.decorative[i], "dec" + std::to_string(i) + ".png", 10, 10);
    c.kerning = 1;
    c.offsetX = 10;
    c.offsetY = 22;
    c.showSeconds = true;
    c.secOffsetX = 2;
    c.alarmPosition = 0;
    c.alarmOffsetX = 170;
    c.alarmOffsetY = 4;
    c.decOffsetX = 4;
    c.decOffsetY = 4;
    c.showTextTime = true;
    rig.alarmArmed = true;
    rig.Size({40, 12});
}

struct Frame {
    std::string glyphs;
    std::string text;
    bool alarmPhase = true;
};

// Two minutes of ticks from 12:58:50: the separator blinks, the minute and
// the hour turn, the alarm icon flashes for a while.
std::vector<Frame> Ticks() {
    std::vector<Frame> frames;
    for (int t = 0; t < 130; ++t) {
        const int seconds = 12 * 3600 + 58 * 60 + 50 + t;
        char glyphs[16], text[16];
        std::snprintf(glyphs, sizeof glyphs, "%02d%c%02d.%02d", seconds / 3600 % 24,
                      t % 2 == 0 ? ' ' : ':', seconds / 60 % 60, seconds % 60);
        std::snprintf(text, sizeof text, "%02d%c%02d", seconds / 3600 % 24, t % 2 ? ':' : ' ',
                      seconds / 60 % 60);
        frames.push_back({glyphs, text, !(t > 40 && t < 70 && t % 2 == 0)});
    }
    return frames;
}

std::vector<DrawOp> Record(FaceRig& rig, const Frame& frame) {
    DisplayList list;
    rig.state.glyphs = frame.glyphs;
    rig.state.textTime = frame.text;
    rig.state.alarmIconPhase = frame.alarmPhase;
    HostRect client{0, 0, rig.config->clockWidth, rig.config->clockHeight};
    FaceScene scene{*rig.config, *rig.skins,       rig.geometry,
                    client,      rig.mainIsCanvas, rig.alarmArmed};
    ComposeFace(list, rig.text, scene, rig.state);
    return std::move(list.ops);
}

TEST(FramePlan, PartialFramesLeaveTheFaceAsAFullRedrawWould) {
    FaceRig rig;
    UseMovingFace(rig);
    const int w = rig.config->clockWidth, h = rig.config->clockHeight;
    const HostRect face{0, 0, w, h};
    InkCanvas base(w, h), shown(w, h), full(w, h);
    FaceCache cache;
    long redrawn = 0, frames = 0;
    int decorativeBefore = rig.state.decorativeFrame;
    for (const Frame& frame : Ticks()) {
        std::vector<DrawOp> ops = Record(rig, frame);
        full.Reset();
        PlayOps(ops, 0, ops.size(), face, full);

        const FramePlan plan = PlanFrame(cache, ops, face);
        if (plan.rebuildBase) {
            base.Reset();
            PlayOps(ops, 0, plan.baseLength, face, base);
        }
        for (const HostRect& r : plan.rects) {
            shown.CopyFrom(base, r);
            PlayOps(ops, plan.baseLength, ops.size(), r, shown);
            redrawn += (r.right - r.left) * (r.bottom - r.top);
        }
        ASSERT_EQ(shown.Ink(), full.Ink()) << frame.glyphs;
        FinishFrame(cache, std::move(ops), plan);
        ++frames;
    }
    EXPECT_NE(rig.state.decorativeFrame, decorativeBefore);
    // Far less than a whole face a tick.
    EXPECT_LT(redrawn, frames * w * h / 2);
}

TEST(FramePlan, WhatChangedAndWhatTheBaseHolds) {
    FaceRig rig;
    UseMovingFace(rig);
    rig.config->showTextTime = false;
    for (HostPicture& p : rig.skins->decorative)
        p = HostPicture{};
    rig.Size();
    const HostRect face{0, 0, rig.config->clockWidth, rig.config->clockHeight};
    FaceCache cache;

    // Nothing shown yet: the whole face over a base of nothing.
    auto a = Record(rig, {"12:58.50", "", true});
    FramePlan first = PlanFrame(cache, a, face);
    EXPECT_TRUE(first.whole);
    EXPECT_TRUE(first.rebuildBase);
    EXPECT_EQ(first.baseLength, 0u);
    FinishFrame(cache, a, first);

    // The same frame again: nothing to do; the base grows to what stays.
    FramePlan same = PlanFrame(cache, a, face);
    EXPECT_TRUE(same.rects.empty());
    EXPECT_TRUE(same.rebuildBase);
    EXPECT_EQ(same.baseLength, a.size());
    FinishFrame(cache, a, same);

    // One second later: only the last digit's cell, its kerning gap and what is drawn over it.
    auto b = Record(rig, {"12:58.51", "", true});
    FramePlan next = PlanFrame(cache, b, face);
    ASSERT_EQ(next.rects.size(), 1u);
    EXPECT_FALSE(next.whole);
    EXPECT_TRUE(next.rebuildBase); // the base held the old seconds
    EXPECT_LT(next.baseLength, b.size());
    const int cell = rig.geometry.digitCellWidth;
    EXPECT_EQ(next.bounds.right - next.bounds.left, cell);
    FinishFrame(cache, b, next);

    // The alarm icon goes: the list is shorter, only the icon's place changes.
    auto c = Record(rig, {"12:58.51", "", false});
    ASSERT_EQ(c.size() + 1, b.size());
    FramePlan gone = PlanFrame(cache, c, face);
    ASSERT_EQ(gone.rects.size(), 1u);
    EXPECT_EQ(gone.bounds.left, rig.config->alarmOffsetX);
    EXPECT_EQ(gone.bounds.right - gone.bounds.left, 12);

    // A face that must be shown anew (moved over another backdrop): whole again.
    cache.valid = false;
    EXPECT_TRUE(PlanFrame(cache, c, face).whole);
}

// Most of the face changed: it is redone whole, and the plan still says which part changed, so
// the update sent to the screen can be that part alone.
TEST(FramePlan, AFaceRedoneWholeStillSaysWhatChanged) {
    const HostRect face{0, 0, 100, 100};
    auto ops = [](std::uint32_t colour, const HostRect& changing) {
        DisplayList list;
        list.FillRect({0, 0, 100, 100}, 1);
        list.FillRect(changing, colour);
        list.FillRect({90, 90, 100, 100}, 3);
        return std::move(list.ops);
    };
    auto same = [](const HostRect& a, const HostRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    struct Case {
        HostRect changing;
        bool whole;
    } cases[] = {{{10, 0, 90, 80}, true}, {{10, 20, 30, 40}, false}};
    for (const Case& c : cases) {
        FaceCache cache;
        FramePlan first = PlanFrame(cache, ops(2, c.changing), face);
        EXPECT_TRUE(first.whole);
        EXPECT_TRUE(same(first.changed, face)); // nothing was shown: all of it
        FinishFrame(cache, ops(2, c.changing), first);
        FramePlan plan = PlanFrame(cache, ops(5, c.changing), face);
        EXPECT_EQ(plan.whole, c.whole);
        EXPECT_TRUE(same(plan.changed, c.changing));
        EXPECT_TRUE(same(plan.bounds, c.whole ? face : c.changing));
    }
}

// A step that keeps its place in the list but covers less, or moves, leaves its old pixels to
// be drawn over: the plan redraws where it was as well as where it is.
TEST(FramePlan, AStepThatShrinksOrMovesRedrawsItsOldPlace) {
    fakes::TestPicture back("back.png", 100, 100), big("big.png", 20, 20),
        small("small.png", 10, 10);
    const HostRect face{0, 0, 100, 100};
    struct At {
        int x, y;
    };
    const struct {
        const char* what;
        const HostPicture* before;
        At from;
        const HostPicture* after;
        At to;
        HostRect covered;
    } cases[] = {
        {"shrinks in place", &big.picture, {10, 10}, &small.picture, {10, 10}, {10, 10, 30, 30}},
        {"moves", &small.picture, {10, 10}, &small.picture, {60, 50}, {10, 10, 70, 60}},
        {"shrinks and moves", &big.picture, {10, 10}, &small.picture, {50, 60}, {10, 10, 60, 70}},
    };
    for (const auto& c : cases) {
        DisplayList was, now;
        was.DrawPicture(back.picture, 0, 0);
        was.DrawPicture(*c.before, c.from.x, c.from.y);
        now.DrawPicture(back.picture, 0, 0);
        now.DrawPicture(*c.after, c.to.x, c.to.y);
        FaceCache cache;
        FinishFrame(cache, was.ops, PlanFrame(cache, was.ops, face));
        const FramePlan plan = PlanFrame(cache, now.ops, face);
        EXPECT_FALSE(plan.whole) << c.what;
        // Every pixel of the old and the new place lies in one of the rectangles.
        for (const HostRect& must :
             {HostRect{c.from.x, c.from.y, c.from.x + c.before->width, c.from.y + c.before->height},
              HostRect{c.to.x, c.to.y, c.to.x + c.after->width, c.to.y + c.after->height}}) {
            for (int y = must.top; y < must.bottom; ++y)
                for (int x = must.left; x < must.right; ++x) {
                    bool in = false;
                    for (const HostRect& r : plan.rects)
                        in = in || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
                    ASSERT_TRUE(in) << c.what << ": (" << x << ", " << y << ") not redrawn";
                }
        }
        EXPECT_EQ(plan.bounds.left, c.covered.left) << c.what;
        EXPECT_EQ(plan.bounds.top, c.covered.top) << c.what;
        EXPECT_EQ(plan.bounds.right, c.covered.right) << c.what;
        EXPECT_EQ(plan.bounds.bottom, c.covered.bottom) << c.what;
    }
}

TEST(FramePlan, JoinRects) {
    using Rects = std::vector<HostRect>;
    auto area = [](const Rects& rs) {
        long a = 0;
        for (const HostRect& r : rs)
            a += long(r.right - r.left) * (r.bottom - r.top);
        return a;
    };
    // Touching ones become one; far ones stay apart; past the limit the cheapest pair joins.
    EXPECT_EQ(JoinRects({{0, 0, 10, 10}, {10, 0, 20, 10}}, 4).size(), 1u);
    EXPECT_EQ(JoinRects({{0, 0, 10, 10}, {50, 0, 60, 10}}, 4).size(), 2u);
    Rects five = {{0, 0, 2, 2}, {10, 0, 12, 2}, {20, 0, 22, 2}, {30, 0, 32, 2}, {33, 5, 35, 7}};
    Rects joined = JoinRects(five, 4);
    ASSERT_EQ(joined.size(), 4u);
    EXPECT_EQ(area(joined), 3 * 4 + 12 * 2); // the first two of the row joined
    EXPECT_EQ(JoinRects(five, 1).size(), 1u);
    EXPECT_TRUE(JoinRects({}, 4).empty());
}

TEST(DisplayList, SameDrawingTellsOperationsApart) {
    fakes::TestPicture p("p.png", 10, 10), q("q.png", 10, 10);
    Pixel px[2] = {1, 2}, other[2] = {1, 3};
    DisplayList list;
    list.DrawPicture(p.picture, 1, 2);
    list.DrawPicture(p.picture, 1, 2);
    list.DrawPicture(q.picture, 1, 2);
    list.DrawPicture(p.picture, 1, 3);
    list.DrawPictureCell(p.picture, 1, 2, 3, 2);
    list.DrawPictureCell(p.picture, 1, 2, 4, 2);
    list.DrawAlphaPixels(px, 2, 1, 0, 0);
    list.DrawAlphaPixels(other, 2, 1, 0, 0);
    list.Rectangle({0, 0, 5, 5}, 1, 2);
    list.Rectangle({0, 0, 5, 5}, 1, 3);
    const auto& o = list.ops;
    ASSERT_EQ(o.size(), 10u);
    EXPECT_TRUE(SameDrawing(o[0], o[1]));
    EXPECT_FALSE(SameDrawing(o[0], o[2]));
    EXPECT_FALSE(SameDrawing(o[0], o[3]));
    EXPECT_FALSE(SameDrawing(o[4], o[5]));
    EXPECT_FALSE(SameDrawing(o[6], o[7]));
    EXPECT_FALSE(SameDrawing(o[8], o[9]));
    EXPECT_EQ(o[4].bounds.right, 3);
    EXPECT_EQ(o[4].bounds.bottom, 12);
}

} // namespace
} // namespace tw
