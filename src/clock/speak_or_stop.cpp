/*
 * Pure decisions over the flags passed in, with the caller left to act on the answer. In both
 * functions speech under way outranks a ringing alarm, so the alarm counts only when nothing is
 * being said.
 */
#include "clock/speak_or_stop.h"

namespace tw {

SpeakAction DecideSpeakOrStop(bool resourceCacheReady, bool justStarted, bool talkBusy,
                              bool anyAlarmRinging) {
    if (!resourceCacheReady || justStarted)
        return SpeakAction::Nothing;
    if (talkBusy)
        return SpeakAction::StopTalking;
    return anyAlarmRinging ? SpeakAction::StopAlarmsThenSpeak : SpeakAction::Speak;
}

SayNowAction DecideSayNow(bool talkBusy, bool anyAlarmRinging) {
    if (talkBusy)
        return SayNowAction::StopTalking;
    return anyAlarmRinging ? SayNowAction::SilenceAlarms : SayNowAction::Speak;
}

} // namespace tw
