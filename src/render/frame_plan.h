// What a frame of the face has to redo, decided from its display list and
// the last frame's: the rectangles whose pixels can differ, and how many
// leading operations the base picture holds (composed once, over the
// backdrop or the untouched canvas, and copied back under each rectangle
// before the rest is played there). Pixels outside the rectangles are drawn
// by the same operations in the same order as in the last frame, so they
// stay exactly as a full redraw would leave them.
#pragma once

#include <cstddef>
#include <vector>

#include "render/display_list.h"

namespace tw {

// At most this many rectangles a frame; more are joined.
inline constexpr std::size_t kMaxFrameRects = 4;

struct FaceCache {
    std::vector<DrawOp> shown; // the last frame's operations, all on the output
    std::vector<DrawOp> base;  // the leading operations the base picture holds
    bool valid = false;        // false: nothing is shown yet, or the backdrop changed
};

struct FramePlan {
    bool rebuildBase = false;    // compose the base anew from ops[0, baseLength)
    std::size_t baseLength = 0;  // ops[baseLength, end) are played under each rectangle
    std::vector<HostRect> rects; // inside the face, not overlapping; empty: nothing changed
    HostRect bounds{};           // their union
    bool whole = false;          // the rectangle is the whole face
    HostRect changed{};          // the union of what changed, before it was made whole
};

FramePlan PlanFrame(const FaceCache& cache, const std::vector<DrawOp>& ops, const HostRect& face);

// The next frame is drawn whole: what is shown can no longer be trusted (the
// backdrop behind it changed, an update failed).
void ForgetShownFace(FaceCache& cache);

// The frame is on the output: its operations become the shown ones.
void FinishFrame(FaceCache& cache, std::vector<DrawOp> ops, const FramePlan& plan);

// Joins overlapping and touching rectangles, then the pairs that cost the
// least extra area, until at most `limit` remain.
std::vector<HostRect> JoinRects(std::vector<HostRect> rects, std::size_t limit);

} // namespace tw
