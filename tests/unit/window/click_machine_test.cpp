#include "clock/click_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw {
namespace {

// The click machine with its timer: events are counted clicks ("c"), the
// end of the double-click time ("t"), a drag starting ("d") or ending ("e").
struct Machine {
    bool pending = false;
    bool timer = false;
    bool dragging = false;
    std::vector<std::string> actions;

    void Apply(const ClickSteps& s) {
        if (s.stopTimer)
            timer = false;
        if (s.startTimer)
            timer = true;
        if (s.speakOrStop)
            actions.push_back("speak");
        if (s.toggleCalendar)
            actions.push_back("toggle");
    }
    void Run(const std::string& events) {
        for (char e : events) {
            if (e == 'c')
                Apply(DecideClickEvent(pending, timer));
            else if (e == 't' && timer) // only a running timer fires
                Apply(DecideClick(pending, timer, dragging));
            else if (e == 'd')
                dragging = true;
            else if (e == 'e')
                dragging = false;
        }
    }
};

TEST(ClickMachine, SingleDoubleAndDraggedClicks) {
    const struct {
        const char* events;
        std::vector<std::string> actions;
        bool timerAfter;
    } cases[] = {
        // A single click acts only once the double-click time has passed.
        {"c", {}, true},
        {"ct", {"toggle"}, false},
        // A double click speaks or stops, and never toggles the calendar.
        {"cc", {"speak"}, false},
        {"cct", {"speak"}, false},
        // A click that starts a drag still running at the decision.
        {"cdt", {}, false},
        {"cdet", {"toggle"}, false},
        // Clicks after a decision start afresh.
        {"ctc", {"toggle"}, true},
        {"ctcc", {"toggle", "speak"}, false},
        {"ccc", {"speak"}, true},
        {"cccc", {"speak", "speak"}, false},
    };
    for (const auto& c : cases) {
        Machine m;
        m.Run(c.events);
        EXPECT_EQ(m.actions, c.actions) << c.events;
        EXPECT_EQ(m.timer, c.timerAfter) << c.events;
    }
}

TEST(ClickMachine, APendingClickWithoutItsTimerWaitsForNothing) {
    bool pending = true;
    const ClickSteps event = DecideClickEvent(pending, false);
    EXPECT_FALSE(event.startTimer || event.stopTimer || event.speakOrStop);
    EXPECT_TRUE(pending);
    const ClickSteps decision = DecideClick(pending, false, false);
    EXPECT_FALSE(decision.toggleCalendar || decision.stopTimer);
}

} // namespace
} // namespace tw
