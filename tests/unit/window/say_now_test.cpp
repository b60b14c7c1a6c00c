// The menu's "say now" beside the click's speak-or-stop.
#include "clock/speak_or_stop.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(DecideSayNow, StopsSpeechElseSilencesAnAlarmElseSpeaks) {
    const struct {
        bool talkBusy, ringing;
        SayNowAction expected;
    } cases[] = {
        {false, false, SayNowAction::Speak},
        {false, true, SayNowAction::SilenceAlarms},
        {true, false, SayNowAction::StopTalking},
        {true, true, SayNowAction::StopTalking}, // the speech stops; the alarm rings on
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecideSayNow(c.talkBusy, c.ringing), c.expected) << c.talkBusy << c.ringing;
}

// Where the two differ: the menu does not wait for the voice or the first tick, and after
// silencing an alarm it does not speak as the click does.
TEST(DecideSayNow, UnlikeTheClickNeedsNoVoiceAndOnlySilences) {
    for (bool ready : {false, true}) {
        for (bool justStarted : {false, true}) {
            EXPECT_EQ(DecideSayNow(false, false), SayNowAction::Speak);
            const SpeakAction click = DecideSpeakOrStop(ready, justStarted, false, true);
            EXPECT_EQ(click, ready && !justStarted ? SpeakAction::StopAlarmsThenSpeak
                                                   : SpeakAction::Nothing);
        }
    }
    EXPECT_EQ(DecideSayNow(false, true), SayNowAction::SilenceAlarms);
}

} // namespace
} // namespace tw
