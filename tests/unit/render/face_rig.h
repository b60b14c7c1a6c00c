// A face for the compositor's tests: named pictures in the skin slots, the
// maxima the skin loader would compute, the geometry, and the display list
// of one composition.
#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "config/clock_config.h"
#include "config/skin_set.h"
#include "fakes/recording_canvas.h"
#include "render/face_compositor.h"
#include "render/face_geometry.h"

namespace tw::testing {

// Set the config and Put the pictures first, then call Size, then Compose. Size has to run again
// after a slot or a layout setting changes, because the maxima and the geometry are kept from its
// last call.
struct FaceRig {
    std::unique_ptr<ClockConfig> config = std::make_unique<ClockConfig>();
    std::unique_ptr<SkinSet> skins = std::make_unique<SkinSet>();
    std::deque<fakes::TestPicture> pictures; // stable addresses: the slots point at their names
    FaceGeometry geometry;
    FaceState state;
    fakes::BlockTextRasterizer text{10, 12};
    bool mainIsCanvas = false;
    bool alarmArmed = false;

    FaceRig() {
        // Nothing beyond what a test asks for.
        ClockConfig& c = *config;
        c.offsetX = 0;
        c.offsetY = 0;
        c.showSeconds = false;
        c.amPmPosition = 2;
        c.playChimes = 0;
        c.sayTime = 0;
        c.dayNightPosition = 2;
    }

    // The slot gets a copy whose name lives in pictures, so it must not be used after the rig is
    // gone. Filling a slot twice replaces the copy; the older picture stays in the deque.
    void Put(HostPicture& slot, const std::string& name, int width, int height,
             int kind = kPictureAlpha) {
        pictures.emplace_back(name, width, height, kind);
        slot = pictures.back().picture;
    }

    // The skin loader's maxima over what was put.
    void ComputeMaxima() {
        SkinSet& s = *skins;
        // An empty slot counts as 0, so it cannot raise a maximum.
        auto w = [](const HostPicture& p) { return IsLoaded(p) ? p.width : 0; };
        auto h = [](const HostPicture& p) { return IsLoaded(p) ? p.height : 0; };
        s.digitWidth = s.digitHeight = s.secondWidth = s.secondHeight = 0;
        for (const HostPicture& p : s.digit) {
            s.digitWidth = std::max(s.digitWidth, w(p));
            s.digitHeight = std::max(s.digitHeight, h(p));
        }
        for (const HostPicture& p : s.second) {
            s.secondWidth = std::max(s.secondWidth, w(p));
            s.secondHeight = std::max(s.secondHeight, h(p));
        }
        // Has to come before noNumber widens the digits: with digits 20 wide, noNumber 24 and no
        // second pictures, secondWidth becomes 20 and digitWidth 24.
        if (s.secondWidth == 0)
            s.secondWidth = s.digitWidth;
        s.digitWidth = std::max(s.digitWidth, w(s.noNumber));
        s.separatorWidth = std::max({w(s.dots), w(s.noDots), w(s.comma)});
        s.markerWidth = std::max({w(s.am), w(s.pm), w(s.h24)});
        for (const HostPicture* p : {&s.noNumber, &s.dots, &s.noDots, &s.comma, &s.am, &s.pm,
                                     &s.h24, &s.leftSide, &s.rightSide})
            s.digitHeight = std::max(s.digitHeight, h(*p));
        // decorativeLast ends as the highest loaded index, gaps or not: slots 0 and 3 give 3. No
        // picture at all and slot 0 alone both give 0.
        s.decorativeWidth = s.decorativeHeight = s.decorativeLast = 0;
        for (int i = 0; i < 10; ++i) {
            s.decorativeWidth = std::max(s.decorativeWidth, w(s.decorative[i]));
            s.decorativeHeight = std::max(s.decorativeHeight, h(s.decorative[i]));
            if (IsLoaded(s.decorative[i]))
                s.decorativeLast = i;
        }
        s.weekWidth = std::max(w(s.weekBackground), w(s.weekSkin));
        s.weekHeight = std::max(h(s.weekBackground), h(s.weekSkin));
        s.dayNightWidth = std::max(w(s.dayIcon), w(s.nightIcon));
        s.dayNightHeight = std::max(h(s.dayIcon), h(s.nightIcon));
        // The width stays 0 until the geometry steps in Size have run.
        config->clockWidth = 0;
        config->clockHeight = std::max(h(s.main), h(s.glass));
    }

    // The loader's steps 15 and 17 (without the taskbar-fit message).
    void Size(TextSize textExtent = {}) {
        ComputeMaxima();
        geometry = ComputeFaceGeometry(*config, *skins, textExtent);
        ApplyTaskbarGeometry(*config, geometry);
    }

    // The canvas is new on each call, so the lines returned are from this composition alone, while
    // state carries over from one call to the next.
    std::vector<std::string> Compose(const std::string& glyphs, const std::string& textTime = {}) {
        fakes::RecordingCanvas canvas;
        state.glyphs = glyphs;
        state.textTime = textTime;
        // With clockZOrder 3 the client is as high as the taskbar, not the face: a face 20 high in
        // a bar of 30 gets a client 30 high.
        HostRect client{0, 0, config->clockWidth,
                        config->clockZOrder == 3 ? config->taskbarThickness : config->clockHeight};
        FaceScene scene{*config, *skins, geometry, client, mainIsCanvas, alarmArmed};
        ComposeFace(canvas, text, scene, state);
        return canvas.lines;
    }
};

} // namespace tw::testing
