/*
 * Checks what the clock answers when asked what lies under the cursor, and which mouse presses and
 * releases count as clicks. The main test works out the expected answer for each combination of
 * inputs with its own chain of conditions, whose order is the precedence: an open menu, then the
 * taskbar, then hiding on hover, then the lock mode. The remaining tests cover a hidden clock and
 * the click rules.
 */
#include "clock/clock_hit_test.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Gives failures a readable word instead of a number; "?" is reached only by a value outside the
// enumerators.
const char* Name(HitAnswer a) {
    switch (a) {
        case HitAnswer::Nowhere: return "nowhere";
        case HitAnswer::Default: return "default";
        case HitAnswer::Caption: return "caption";
        case HitAnswer::Client: return "client";
    }
    return "?";
}

// Every lock mode, with and without Shift, a menu open or not, in the
// taskbar or not.
TEST(DecideClockHit, EveryLockModeShiftMenuAndTaskbar) {
    for (int lock = 0; lock <= 3; ++lock) {
        for (bool shift : {false, true}) {
            for (bool menu : {false, true}) {
                for (int zOrder : {0, 1, 2, 3}) {
                    ClockHitInputs in;
                    in.lockMode = lock;
                    in.clockZOrder = zOrder;
                    in.shiftHeld = shift;
                    in.menuOpen = menu;
                    const ClockHit hit = DecideClockHit(in);
                    HitAnswer expected;
                    bool hides = false;
                    if (menu) {
                        expected = HitAnswer::Nowhere; // no hiding, no drag under a menu
                    } else if (zOrder == 3) {
                        expected = HitAnswer::Default; // docked: the system's own answer
                    } else if (lock == 2 && !shift) {
                        // For example, lock 2 without Shift hides at zOrder 1, but at zOrder 3 the
                        // branch above has already answered Default without hiding.
                        expected = HitAnswer::Nowhere;
                        hides = true;
                    } else {
                        // Lock 2 with Shift held ends up here too and answers Client.
                        expected = lock == 0 ? HitAnswer::Caption : HitAnswer::Client;
                    }
                    SCOPED_TRACE(::testing::Message() << "lock " << lock << " shift " << shift
                                                      << " menu " << menu << " z " << zOrder);
                    EXPECT_STREQ(Name(hit.answer), Name(expected));
                    EXPECT_EQ(hit.hideForHover, hides);
                }
            }
        }
    }
}

// Lock mode 2 is the one that hides on hover, so this shows that a clock already hidden is not
// told to hide again.
TEST(DecideClockHit, AHiddenClockGetsTheDefaultAnswer) {
    ClockHitInputs in;
    in.lockMode = 2;
    in.clockVisible = false;
    const ClockHit hit = DecideClockHit(in);
    EXPECT_EQ(hit.answer, HitAnswer::Default);
    EXPECT_FALSE(hit.hideForHover);
}

TEST(ClickCounting, PressesByLockModeAndPlaceReleasesByShift) {
    const struct {
        int lock, zOrder;
        bool press;
    } cases[] = {
        {0, 1, true}, {1, 1, false}, {2, 1, true},  {3, 1, false},
        {0, 0, true}, {2, 2, true},  {0, 3, false}, {2, 3, false},
    };
    // Presses count in lock modes 0 and 2, and not at zOrder 3 even in those modes.
    for (const auto& c : cases)
        EXPECT_EQ(PressCountsAsClick(c.lock, c.zOrder), c.press) << c.lock << " " << c.zOrder;
    EXPECT_TRUE(ReleaseCountsAsClick(false));
    EXPECT_FALSE(ReleaseCountsAsClick(true));
}

} // namespace
} // namespace tw
