/*
 * Checks how pictures get into their slots, first one at a time against a bare fake host, then as
 * a whole set through a LoaderRig. The single-picture tests register files with FakePictures, call
 * a load function and read back both the picture and the fake's record of loads and blocks. The
 * set tests store names as settings, run one Load, and compare the slots and the sizes derived
 * from them. Pictures and settings go in before the load, because the slots are filled during it.
 */
#include "config/skin_pictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "loader_rig.h"

namespace tw {
namespace {

using testing::LoaderRig;

TEST(LoadPicture, PlainPictureKeepsNoNameAfterTheLoad) {
    fakes::FakePictures pictures;
    pictures.Add("a.png", 10, 20);
    HostPicture picture;
    // Filled with junk so that the zero and null checks below can pass only if the load itself
    // writes those fields.
    std::memset(&picture, 0x5A, sizeof picture); // whatever was there before
    LoadPicture(pictures, picture, "a.png");
    ASSERT_EQ(pictures.Loads().size(), 1u);
    EXPECT_EQ(pictures.Loads()[0].mode, kLoadPicture);
    EXPECT_TRUE(IsLoaded(picture));
    EXPECT_EQ(picture.width, 10);
    EXPECT_EQ(picture.stretchCopy, 0);
    EXPECT_EQ(picture.fileName, nullptr);

    // Reuses the loaded picture: a failed load has to clear the old 10 x 20 size, not leave it
    // standing.
    LoadPicture(pictures, picture, "missing.png");
    EXPECT_FALSE(IsLoaded(picture));
    EXPECT_EQ(picture.width, 0);
    EXPECT_EQ(picture.height, 0);
}

TEST(LoadSkinPicture, NameInAHostBlockAndAWorkCopyThatOwnsNothing) {
    fakes::FakePictures pictures;
    pictures.Add("bar.3pic", 60, 30);
    HostPicture skin{}, copy{};
    LoadSkinPicture(pictures, skin, copy, "bar.3pic");
    ASSERT_EQ(pictures.BlockSizes().size(), 1u);
    // The block size doesn't follow the name: "bar.3pic" needs 9 bytes with its terminator, yet
    // 262 are asked for.
    EXPECT_EQ(pictures.BlockSizes()[0], 262u);
    EXPECT_EQ(pictures.Loads()[0].mode, kLoadSkin);
    ASSERT_NE(skin.fileName, nullptr);
    EXPECT_STREQ(skin.fileName, "bar.3pic"); // stays with the picture
    EXPECT_EQ(skin.stretchCopy, 0);
    EXPECT_EQ(copy.bitmap, skin.bitmap);
    EXPECT_EQ(copy.width, 60);
    EXPECT_EQ(copy.mode, kLoadSkin);
    EXPECT_EQ(copy.fileName, nullptr);
    // The mark that tells the copy from its skin, which has 0 here although both show the same
    // bitmap.
    EXPECT_EQ(copy.stretchCopy, -1);

    // The longest name a setting holds fits its block with the terminator.
    std::string longest(261, 'n');
    // No picture is registered under this name, so the check also shows that the name is kept
    // whether or not a file is found.
    LoadSkinPicture(pictures, skin, copy, longest.c_str());
    EXPECT_EQ(std::strlen(skin.fileName), 261u);
}

TEST(LoadSkinPicture, WithoutTheHostAllocatorNothingIsLoaded) {
    fakes::FakePictures pictures;
    pictures.Add("bar.3pic", 60, 30);
    pictures.SetNoAllocator(true);
    HostPicture skin{}, copy{};
    LoadSkinPicture(pictures, skin, copy, "bar.3pic");
    EXPECT_TRUE(pictures.Loads().empty());
    EXPECT_FALSE(IsLoaded(skin));
    // The copy gets its mark even when the load is never tried.
    EXPECT_EQ(copy.stretchCopy, -1);
}

TEST(SkinSet, CopiesAreIndependentLoadsAndMaximaComeFromTheirSlots) {
    LoaderRig rig;
    rig.UseCalendarPicture(); // 150 x 120
    rig.AddPicture("cal-glass.png", 170, 100);
    rig.Set("Calendar Glass", "cal-glass.png");
    rig.AddPicture("main.png", 100, 30);
    rig.AddPicture("glass.png", 90, 44);
    rig.Set("Main Skin", "main.png");
    rig.Set("Glass Skin", "glass.png");
    rig.AddPicture("week-bg.png", 70, 9);
    rig.AddPicture("week.png", 77, 8);
    rig.Set("7 Days Background", "week-bg.png");
    rig.Set("7 Days Skin", "week.png");
    rig.AddPicture("day.png", 12, 14);
    rig.AddPicture("night.png", 16, 10);
    rig.Set("Day Icon", "day.png");
    rig.Set("Night Icon", "night.png");
    rig.AddPicture("left.png", 50, 33);
    rig.Set("Left Side Skin*", "left.png");
    rig.AddPicture("digit.png", 20, 25);
    rig.Set("Number 0 Skin", "digit.png"); // no "0": the search is off
    rig.Load();
    const SkinSet& s = *rig.skins;

    EXPECT_NE(s.main.bitmap, s.mainCopy.bitmap);
    EXPECT_EQ(s.mainCopy.width, 100);
    EXPECT_NE(s.calendarBackground.bitmap, s.calendarCopy.bitmap);
    // Width and height are maximised separately: 150 x 120 and 170 x 100 give 170 x 120, a size
    // neither picture has.
    EXPECT_EQ(s.calendarWidth, 170);
    EXPECT_EQ(s.calendarHeight, 120);
    // 70 x 9 and 77 x 8 give 77 x 9.
    EXPECT_EQ(s.weekWidth, 77);
    EXPECT_EQ(s.weekHeight, 9);
    EXPECT_EQ(s.dayNightWidth, 16);
    EXPECT_EQ(s.dayNightHeight, 14);
    // The side pictures feed only the height.
    EXPECT_EQ(s.digitWidth, 20);
    // The left side picture is 50 x 33, so its 33 beats the digit's 25 while the width above stays
    // 20.
    EXPECT_EQ(s.digitHeight, 33);
    // No second pictures: the seconds are as wide as the digits.
    EXPECT_EQ(s.secondWidth, 20);
    EXPECT_EQ(s.secondHeight, 0);
    // The face starts as tall as the taller of the main and glass pictures.
    EXPECT_EQ(rig.config->clockHeight, 44);
    EXPECT_EQ(rig.config->clockWidth, 100);
    EXPECT_FALSE(rig.config->fallbackLook);
}

TEST(SkinSet, EverySlotIsLoadedOnceAndVisitedOnceInTheStopOrder) {
    LoaderRig rig;
    rig.Load();
    // Fifty-seven loads: two copies are byte copies of their skins.
    EXPECT_EQ(rig.pictures.Loads().size(), 57u);

    std::vector<const HostPicture*> visited;
    ForEachSkinPicture(*rig.skins, [&](HostPicture& p) { visited.push_back(&p); });
    // Two more than the loads, since the copied slots are visited as well; the set below then
    // rules out a slot visited twice.
    EXPECT_EQ(visited.size(), 59u);
    EXPECT_EQ(std::set<const HostPicture*>(visited.begin(), visited.end()).size(), 59u);
    const SkinSet& s = *rig.skins;
    EXPECT_EQ(visited[0], &s.digit[0]);
    EXPECT_EQ(visited[1], &s.second[0]);
    EXPECT_EQ(visited[2], &s.decorative[0]);
    // The first thirty visits go round digit, second, decorative for each n, so decorative[n]
    // comes at 3 * n + 2, and n = 9 gives 29.
    EXPECT_EQ(visited[29], &s.decorative[9]);
}

} // namespace
} // namespace tw
