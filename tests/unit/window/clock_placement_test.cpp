/*
 * Checks how a clock's z-order mode becomes window styles, a parent, a title flag and a box, and
 * what is requested when the clock docks in the taskbar. The tests build a config with Placed,
 * pass it to ClockPlacement or MakeDockRequest and compare the returned fields. The calendar's
 * case goes through DesktopOrPopupPlacement, which takes its box as arguments instead of a config.
 * No window is created, so styles are compared as plain bits.
 */
#include "clock/clock_placement.h"

#include <gtest/gtest.h>

#include "render/layering.h"

namespace tw {
namespace {

constexpr std::uint32_t kLayered = 0x80000; // what the host's LayeredStyle answers

// The negative yPos must come through unclamped in modes 0 to 2.
ClockConfig Placed(std::int32_t zOrder) {
    ClockConfig c;
    c.clockZOrder = zOrder;
    c.xPos = 290;
    c.yPos = -15;
    c.clockWidth = 120;
    c.clockHeight = 40;
    return c;
}

TEST(ClockPlacement, FollowsThePlacementTable) {
    struct Case {
        std::int32_t zOrder;
        std::uint32_t ghost;
        std::uint32_t exStyle, style;
        ParentWindow parent;
        bool titled;
        HostRect box; // x, y, width, height
    } cases[] = {
        {0, 0, 0, 0x46000000, ParentWindow::Desktop, false, {290, -15, 120, 40}},
        // A desktop child is never layered and never click-through.
        {0, kExTransparent, 0, 0x46000000, ParentWindow::Desktop, false, {290, -15, 120, 40}},
        {1, 0, 0x80 | kLayered, 0x80000000, ParentWindow::None, false, {290, -15, 120, 40}},
        {1,
         kExTransparent,
         0x80 | kLayered | 0x20,
         0x80000000,
         ParentWindow::None,
         false,
         {290, -15, 120, 40}},
        {2, 0, 0x88 | kLayered, 0x80000000, ParentWindow::None, false, {290, -15, 120, 40}},
        {2,
         kExTransparent,
         0xA8 | kLayered,
         0x80000000,
         ParentWindow::None,
         false,
         {290, -15, 120, 40}},
        // The taskbar child starts visible and empty; the host gives it its place.
        {3, 0, 0, 0x56000000, ParentWindow::Taskbar, true, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // The layered bit is passed in for every mode, so the rows for modes 0 and 3 also prove
        // that it is dropped there. Mode 2 with a ghost adds up as 0x80 | 0x08 | 0x20 = 0xA8, plus
        // kLayered.
        WindowPlacement p = ClockPlacement(Placed(c.zOrder), kLayered, c.ghost);
        SCOPED_TRACE(testing::Message() << "mode " << c.zOrder << " ghost " << c.ghost);
        EXPECT_EQ(p.exStyle, c.exStyle);
        EXPECT_EQ(p.style, c.style);
        EXPECT_EQ(p.parent, c.parent);
        EXPECT_EQ(p.titled, c.titled);
        EXPECT_EQ(p.x, c.box.left);
        EXPECT_EQ(p.y, c.box.top);
        // In this table right and bottom carry a size, not an edge: 120 is the width itself, not
        // 290 + 120.
        EXPECT_EQ(p.width, c.box.right);
        EXPECT_EQ(p.height, c.box.bottom);
    }
}

TEST(ClockPlacement, PopupsWithoutLayeringAreOnlyToolWindows) {
    EXPECT_EQ(ClockPlacement(Placed(1), 0, 0).exStyle, 0x80u);
    EXPECT_EQ(ClockPlacement(Placed(2), 0, 0).exStyle, 0x88u);
}

TEST(DesktopOrPopupPlacement, GivesTheCalendarItsOwnBox) {
    WindowPlacement p = DesktopOrPopupPlacement(2, kLayered, 0, 10, 20, 200, 150);
    EXPECT_EQ(p.exStyle, 0x88 | kLayered);
    EXPECT_EQ(p.style, 0x80000000u);
    EXPECT_FALSE(p.titled);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 20);
    EXPECT_EQ(p.width, 200);
    EXPECT_EQ(p.height, 150);
}

TEST(MakeDockRequest, NamesTheWindowsTheSizeTheEndAndThePriority) {
    ClockConfig c = Placed(3);
    c.clockWidth = 96;
    c.taskbarThickness = 30;
    c.taskbarPosition = 0;
    c.taskbarPriority = 7;
    // Only the addresses count: they stand in for two distinct window handles.
    int clock = 0, taskbar = 0;
    DockRequest r = MakeDockRequest(&clock, &taskbar, c);
    EXPECT_EQ(r.window, &clock);
    EXPECT_EQ(r.taskbarWindow, &taskbar);
    EXPECT_EQ(r.rect.left, 0);
    EXPECT_EQ(r.rect.top, 0);
    EXPECT_EQ(r.rect.right, 96);
    // The height comes from taskbarThickness, 30, and not from the clockHeight of 40 that Placed
    // sets.
    EXPECT_EQ(r.rect.bottom, 30);
    EXPECT_EQ(r.atEnd, 0);
    EXPECT_EQ(r.reserved1c, 0);
    EXPECT_EQ(r.reserved20, -1);
    // The configured priority is multiplied by ten: 7 gives 70, and 0 below stays 0.
    EXPECT_EQ(r.priority, 70);

    c.taskbarPosition = 1;
    c.taskbarPriority = 0;
    r = MakeDockRequest(&clock, &taskbar, c);
    EXPECT_EQ(r.atEnd, 1);
    EXPECT_EQ(r.priority, 0);
}

} // namespace
} // namespace tw
