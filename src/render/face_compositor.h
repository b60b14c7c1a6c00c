// The clock face, painted layer by layer onto a canvas: background, the
// glyph row, icons, the week-day indicator, the decorative animation, the
// text line and the glass.
#pragma once

#include "config/clock_config.h"
#include "config/skin_set.h"
#include "render/canvas_port.h"
#include "config/face_geometry_record.h"
#include "render/glyph_string.h"

namespace tw {

struct FaceScene {
    const ClockConfig& config;
    const SkinSet& skins;
    const FaceGeometry& geometry;
    HostRect client;           // the window's client rectangle
    bool mainIsCanvas = false; // layered: the canvas is kKeyMainSkin itself and already shows it
    bool alarmArmed = false;   // some alarm is switched on and has a time
};

// Draws state.glyphs and state.textTime (the caller makes sure the glyph
// string exists) and advances the decorative frame.
void ComposeFace(Canvas& canvas, TextRasterizer& text, const FaceScene& scene, FaceState& state);

} // namespace tw
