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

// The menu's "say now": unlike the click it does not wait for the voice or the first tick,
// and an alarm it silences is all it does.
enum class SayNowAction {
    StopTalking,   // speech is under way
    SilenceAlarms, // StopIfRinging; should nothing ring any more, say the time after all
    Speak,         // say the time
};

SayNowAction DecideSayNow(bool talkBusy, bool anyAlarmRinging);

} // namespace tw
