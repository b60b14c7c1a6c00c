// What the face keeps from frame to frame: the strings and phases of the
// tick, the decorative frame, the count of GDI objects made and freed, and
// the last frame's display list.
#pragma once

#include "render/frame_plan.h"
#include "render/gdi_ledger.h"
#include "render/glyph_string.h"
#include "render/stretch_cache.h"

namespace tw {

struct RenderState {
    FaceState face;
    GdiLedger gdi;
    StretchCache stretch;
    FaceCache faceCache; // what the last frame drew, and what the base picture holds
};

} // namespace tw
