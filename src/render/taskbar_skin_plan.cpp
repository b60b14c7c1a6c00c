/*
 * Picks the drawing mode for a docked face from the skin's state, kind and size, and draws nothing
 * itself.
 */
#include "render/taskbar_skin_plan.h"

#include "config/skin_set.h"

namespace tw {

TaskbarSkinPlan PlanTaskbarSkin(const HostPicture& skin, int width, int height) {
    TaskbarSkinPlan plan;
    if (!IsLoaded(skin))
        return plan;
    if (skin.kind == kPictureThreePart) {
        plan.underlay = TaskbarUnderlay::ThreePart;
        plan.mode = 1;
        plan.glassPass = true;
        return plan;
    }
    plan.underlay = TaskbarUnderlay::WorkCopy;
    // One larger side is enough to tile: a 120 by 20 face over a 100 by 30 skin is tiled, not
    // stretched.
    if (width > skin.width || height > skin.height) {
        plan.mode = 1;
    } else if (width < skin.width || height < skin.height) {
        plan.mode = 8;
        plan.stretch = true;
    } else {
        plan.mode = 2;
    }
    return plan;
}

} // namespace tw
