// The face geometry as the loader leaves it: measured text, the taskbar's
// centring and margins, kept in the configuration.
#include <gtest/gtest.h>

#include "config/loader_rig.h"

namespace tw {
namespace {

using testing::LoaderRig;

TEST(FaceGeometryAtLoad, TextLineIsMeasuredAndTheTaskbarCentresTheFace) {
    LoaderRig rig;
    rig.UseMainSkin(100, 20);
    rig.UseCalendarPicture();
    rig.Set("Clock Z-Order", "3");
    rig.Set("TaskOffset", "6");
    rig.Set("OffsetY", "2");
    rig.Set("Show Text Time", "1");
    rig.Set("User Time Format", "hh*nn");
    rig.Set("Shadow Deep", "1");
    rig.Load();
    const ClockConfig& c = *rig.config;
    ASSERT_EQ(rig.text.measured.size(), 1u);
    EXPECT_EQ(rig.text.measured[0], "10:08");
    // 100 + 2 x 6; the bar is 30 high and the face 20.
    EXPECT_EQ(c.clockZOrder, 3);
    EXPECT_EQ(c.clockWidth, 112);
    EXPECT_EQ(c.clockHeight, 20);
    EXPECT_EQ(c.faceGeometry.taskbarCentring, 5);
    EXPECT_EQ(c.offsetY, 7);
    // (100 - 35 - 1) div 2 + 17 - 4, then "TaskOffset".
    EXPECT_EQ(c.faceGeometry.textAnchorX, 32 + 13 + 6);
    EXPECT_TRUE(rig.messages.shown.empty());
}

TEST(FaceGeometryAtLoad, WithoutTheTextTimeNothingIsMeasured) {
    LoaderRig rig;
    rig.UseMainSkin(100, 30);
    rig.UseCalendarPicture();
    rig.Load();
    EXPECT_TRUE(rig.text.measured.empty());
    EXPECT_EQ(rig.config->clockWidth, 100);
    EXPECT_EQ(rig.config->faceGeometry.textAnchorX, 0);
}

} // namespace
} // namespace tw
