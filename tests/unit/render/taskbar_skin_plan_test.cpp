/*
 * Checks how PlanTaskbarSkin fits a skin to the docked clock face. From the skin's kind and its
 * size against the face it gives what to paint underneath, the drawing mode, and whether to
 * stretch or add a glass pass.
 */
#include "render/taskbar_skin_plan.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// For skins other than three-part ones, an equal size gives mode 2, and a face larger in either
// direction gives mode 1. Mode 8 with stretching is left for a face that is smaller in some
// direction and larger in none, such as 100 x 30 under a 120 x 30 skin.
TEST(PlanTaskbarSkin, ByKindAndSizeAgainstTheDockedFace) {
    struct Case {
        const char* what;
        bool loaded;
        int kind, skinWidth, skinHeight, width, height;
        TaskbarUnderlay underlay;
        int mode;
        bool stretch, glass;
    } cases[] = {
        {"no skin", false, 0, 0, 0, 100, 30, TaskbarUnderlay::SystemFace, 1, false, false},
        // A three-part skin sizes itself: part 0 under the face, part 1 over it.
        {"three-part", true, kPictureThreePart, 10, 10, 100, 30, TaskbarUnderlay::ThreePart, 1,
         false, true},
        {"same size", true, kPictureAlpha, 100, 30, 100, 30, TaskbarUnderlay::WorkCopy, 2, false,
         false},
        {"wider face", true, kPictureAlpha, 80, 30, 100, 30, TaskbarUnderlay::WorkCopy, 1, false,
         false},
        {"taller face", true, kPictureAlpha, 100, 20, 100, 30, TaskbarUnderlay::WorkCopy, 1, false,
         false},
        // Wider in one direction and smaller in the other still tiles.
        {"wider, lower", true, kPictureAlpha, 80, 40, 100, 30, TaskbarUnderlay::WorkCopy, 1, false,
         false},
        {"narrower face", true, kPictureAlpha, 120, 30, 100, 30, TaskbarUnderlay::WorkCopy, 8, true,
         false},
        {"lower face", true, 1, 100, 36, 100, 30, TaskbarUnderlay::WorkCopy, 8, true, false},
    };
    for (const Case& c : cases) {
        // The braces clear every field, so a row that is not loaded keeps a null bitmap.
        HostPicture skin{};
        int handle = 0;
        if (c.loaded)
            skin.bitmap = &handle;
        skin.kind = c.kind;
        skin.width = c.skinWidth;
        skin.height = c.skinHeight;
        const TaskbarSkinPlan plan = PlanTaskbarSkin(skin, c.width, c.height);
        EXPECT_EQ(plan.underlay, c.underlay) << c.what;
        EXPECT_EQ(plan.mode, c.mode) << c.what;
        EXPECT_EQ(plan.stretch, c.stretch) << c.what;
        EXPECT_EQ(plan.glassPass, c.glass) << c.what;
    }
}

} // namespace
} // namespace tw
