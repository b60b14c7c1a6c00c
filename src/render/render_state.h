// What the face keeps from frame to frame: the strings and phases of the
// tick, the decorative frame, and the count of GDI objects made and freed.
#pragma once

#include "render/gdi_ledger.h"
#include "render/glyph_string.h"
#include "render/stretch_cache.h"

namespace tw {

struct RenderState {
    FaceState face;
    GdiLedger gdi;
    StretchCache stretch;
};

} // namespace tw
