/*
 * Compares a new display list with the last one shown and works out which rectangles to redraw and
 * how much of the list a stored base picture can cover. The calls form a cycle around FaceCache:
 * PlanFrame reads it, the caller draws, and FinishFrame stores the same list and plan for the next
 * comparison. ForgetShownFace breaks the cycle, so the next plan covers the whole face.
 */
#include "render/frame_plan.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace tw {

namespace {

std::int64_t Area(const HostRect& r) {
    return IsEmpty(r) ? 0 : std::int64_t{r.right - r.left} * std::int64_t{r.bottom - r.top};
}

bool Touch(const HostRect& a, const HostRect& b) {
    // The comparisons include equality, so rectangles sharing just an edge or a corner count as
    // touching.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

std::size_t CommonPrefix(const std::vector<DrawOp>& a, const std::vector<DrawOp>& b) {
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && SameDrawing(a[n], b[n]))
        ++n;
    return n;
}

void AddBounds(std::vector<HostRect>& rects, const DrawOp& op, const HostRect& face) {
    const HostRect r = Intersection(op.bounds, face);
    if (!IsEmpty(r))
        rects.push_back(r);
}

// The operations that differ: place by place when both lists are as long,
// else everything between the common beginning and the common end.
std::vector<HostRect> ChangedRects(const std::vector<DrawOp>& before,
                                   const std::vector<DrawOp>& after, const HostRect& face) {
    std::vector<HostRect> rects;
    if (before.size() == after.size()) {
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (!SameDrawing(before[i], after[i])) {
                // Both bounds are needed: the old ones to clear what was there, the new ones to
                // paint what replaces it.
                AddBounds(rects, before[i], face);
                AddBounds(rects, after[i], face);
            }
        }
        return rects;
    }
    const std::size_t prefix = CommonPrefix(before, after);
    std::size_t suffix = 0;
    // The prefix is taken off both lengths so that no operation is matched twice. Going from A A
    // to A A A, the prefix is 2 and the suffix stays 0, which leaves the third A as the change.
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           SameDrawing(before[before.size() - 1 - suffix], after[after.size() - 1 - suffix]))
        ++suffix;
    for (std::size_t i = prefix; i < before.size() - suffix; ++i)
        AddBounds(rects, before[i], face);
    for (std::size_t i = prefix; i < after.size() - suffix; ++i)
        AddBounds(rects, after[i], face);
    return rects;
}

} // namespace

std::vector<HostRect> JoinRects(std::vector<HostRect> rects, std::size_t limit) {
    // The pair search below needs two rectangles, so a limit of 0 would leave it indexing past the
    // last one.
    limit = std::max<std::size_t>(limit, 1);
    bool joined = true;
    // Starts over after each join, because the grown rectangle may now touch one already passed.
    // Each join removes a rectangle, so the loop ends.
    while (joined) {
        joined = false;
        for (std::size_t i = 0; i < rects.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < rects.size() && !joined; ++j) {
                if (Touch(rects[i], rects[j])) {
                    rects[i] = UnionOf(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
            }
        }
    }
    while (rects.size() > limit) {
        std::size_t bestI = 0, bestJ = 1;
        // -1 means no pair yet. Rectangles here no longer overlap, so a real cost isn't negative:
        // two 10 by 10 squares side by side with a gap of 5 cost 250 - 200 = 50.
        std::int64_t bestCost = -1;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const std::int64_t cost =
                    Area(UnionOf(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                if (bestCost < 0 || cost < bestCost) {
                    bestCost = cost;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        rects[bestI] = UnionOf(rects[bestI], rects[bestJ]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
        // A join may make the result meet a third one.
        const std::size_t count = rects.size();
        // With its own count as the limit, the inner call runs only the touching pass and can't
        // recurse further.
        rects = JoinRects(std::move(rects), count);
    }
    return rects;
}

FramePlan PlanFrame(const FaceCache& cache, const std::vector<DrawOp>& ops, const HostRect& face) {
    FramePlan plan;
    const std::size_t target = cache.valid ? CommonPrefix(cache.shown, ops) : 0;
    const bool baseHolds =
        cache.base.size() <= ops.size() && CommonPrefix(cache.base, ops) == cache.base.size();
    // The base is also rebuilt when more leading operations stayed the same than it holds. If a
    // base of 3 meets a list that first differs at index 5, it grows to 5, and later changes at
    // index 5 reuse it.
    plan.rebuildBase = !cache.valid || !baseHolds || target > cache.base.size();
    plan.baseLength = plan.rebuildBase ? target : cache.base.size();

    std::vector<HostRect> rects;
    if (cache.valid)
        rects = JoinRects(ChangedRects(cache.shown, ops, face), kMaxFrameRects);
    else if (!IsEmpty(face))
        rects.push_back(face);
    std::int64_t area = 0;
    for (const HostRect& r : rects) {
        area += Area(r);
        plan.changed = UnionOf(plan.changed, r);
    }
    // Most of the face: once, whole, is cheaper than piece by piece.
    if (!rects.empty() && 2 * area >= Area(face))
        rects = {face};
    plan.whole = rects.size() == 1 && rects[0].left == face.left && rects[0].top == face.top &&
                 rects[0].right == face.right && rects[0].bottom == face.bottom;
    for (const HostRect& r : rects)
        plan.bounds = UnionOf(plan.bounds, r);
    plan.rects = std::move(rects);
    return plan;
}

void ForgetShownFace(FaceCache& cache) {
    cache.valid = false;
}

void FinishFrame(FaceCache& cache, std::vector<DrawOp> ops, const FramePlan& plan) {
    // The base has to be copied before ops is moved from below.
    if (plan.rebuildBase)
        cache.base.assign(ops.begin(), ops.begin() + static_cast<std::ptrdiff_t>(
                                                         std::min(plan.baseLength, ops.size())));
    cache.shown = std::move(ops);
    cache.valid = true;
}

} // namespace tw
