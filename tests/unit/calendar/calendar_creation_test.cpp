/*
 * Checks the decisions taken before the calendar window is created. PrepareCalendarCreation
 * corrects the lock mode and transparency inside the config it is given, and returns the ghost
 * bit, the constant alpha and the output path that follow from the corrected values.
 */
#include "calendar/calendar_creation.h"

#include <gtest/gtest.h>

#include <memory>

namespace tw {
namespace {

// On the desktop (order 0) or without layered windows, transparency drops to 0 and lock mode 3 to
// 0, while mode 1 stays. The alphas fit (100 - transparency) * 255 / 100, cut to a whole number:
// 11 gives 89 * 255 / 100 = 226.
TEST(PrepareCalendarCreation, CorrectionsBitAlphaAndPath) {
    struct Case {
        const char* name;
        int zOrder;
        int lockMode;
        int transparency; // calendarTransparency: "Transparency" + 1
        int kind;         // of "Calendar Background"
        bool layered;     // layeredSupported
        int lockAfter;
        int transparencyAfter;
        std::uint32_t ghostBit;
        int alpha; // -1: none
        OutputPath path;
    } cases[] = {
        {"normal, alpha skin, ghost", 1, 3, 1, kPictureAlpha, true, 3, 1, 0x20, -1,
         OutputPath::Layered},
        {"on top, alpha skin", 2, 0, 11, kPictureAlpha, true, 0, 11, 0, -1, OutputPath::Layered},
        {"on the desktop: ghost unlocked, opaque", 0, 3, 11, kPictureAlpha, true, 0, 0, 0, -1,
         OutputPath::Region},
        {"no layered windows", 1, 3, 11, kPictureAlpha, false, 0, 0, 0, -1, OutputPath::Region},
        {"a picture without alpha: constant alpha", 1, 2, 11, 1, true, 2, 11, 0, 226,
         OutputPath::Region},
        {"\"Transparency\" 0 gives 252", 2, 1, 1, 1, true, 1, 1, 0, 252, OutputPath::Region},
        {"\"Transparency\" 90 gives 22", 1, 3, 91, 1, true, 3, 91, 0x20, 22, OutputPath::Region},
        {"locked stays locked on the desktop", 0, 1, 1, 1, true, 1, 0, 0, -1, OutputPath::Region},
    };
    for (const Case& c : cases) {
        auto config = std::make_unique<ClockConfig>();
        auto skins = std::make_unique<SkinSet>();
        config->calendarZOrder = c.zOrder;
        config->calendarLockMode = c.lockMode;
        config->calendarTransparency = c.transparency;
        skins->calendarBackground.kind = c.kind;
        CalendarCreation made = PrepareCalendarCreation(*config, *skins, c.layered);
        EXPECT_EQ(config->calendarLockMode, c.lockAfter) << c.name;
        EXPECT_EQ(config->calendarTransparency, c.transparencyAfter) << c.name;
        EXPECT_EQ(made.ghostBit, c.ghostBit) << c.name;
        // The alpha is widened to int so that -1 can stand for "none" beside the real values.
        EXPECT_EQ(made.constantAlpha ? int{*made.constantAlpha} : -1, c.alpha) << c.name;
        EXPECT_EQ(made.path, c.path) << c.name;
        // This flag follows the picture's kind alone, even where the path falls back to Region.
        EXPECT_EQ(made.skinHasAlpha, c.kind == kPictureAlpha) << c.name;
    }
}

} // namespace
} // namespace tw
