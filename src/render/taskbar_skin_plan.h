// How the taskbar skin goes under (and over) a docked face of a given size.
#pragma once

#include "TorvaneSDK.h"

namespace tw {

enum class TaskbarUnderlay {
    SystemFace, // no taskbar skin: the system's face colour rather than black
    ThreePart,  // the three-part skin itself, part 0 before the face
    WorkCopy,   // the work copy of a plain picture
};

struct TaskbarSkinPlan {
    TaskbarUnderlay underlay = TaskbarUnderlay::SystemFace;
    int mode = 1;           // DrawSkin's mode for the underlay
    bool stretch = false;   // the work copy is stretched to the face's size first
    bool glassPass = false; // the three-part skin's part 1 goes over the face
};

// Tiled (1) where the face is wider or taller than the skin, a stretched
// copy (8) where it is narrower or lower, a plain copy (2) at the same size.
TaskbarSkinPlan PlanTaskbarSkin(const HostPicture& skin, int width, int height);

} // namespace tw
