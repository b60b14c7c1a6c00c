// SpeakOrStop, the double click and the tray icon's left press: stop the
// speech under way, or silence a ringing alarm and say the time.
#pragma once

namespace tw {

enum class SpeakAction {
    Nothing,             // no voice ready yet, or the first tick has not come
    StopTalking,         // speech is under way
    Speak,               // say the time
    StopAlarmsThenSpeak, // an alarm rings: silence it, then say the time
};

SpeakAction DecideSpeakOrStop(bool resourceCacheReady, bool justStarted, bool talkBusy,
                              bool anyAlarmRinging);

} // namespace tw
