// The minute scheduler: once a second it decides on alarms, the hourly
// chime and scheduled speech. Its guards make each happen once per minute,
// hour or speaking slot although the tick comes every second.
#pragma once

#include "config/clock_config.h"
#include "base/local_time.h"
#include "sound/phrase_builder.h"
#include "sound/talk_flags.h"

namespace tw {

// Written by the tick on the window thread, read there when a talk task
// starts (MakeTalkJob copies it for the thread).
struct SchedulerState {
    int chimeStrikes = 1;
    int speakHour = 0; // 0..23 in 24-hour speech, else 1..12
    int speakMinute = 0;
    PhraseSettings phrase;    // the am/pm marker and kKeySay24H
    bool justStarted = false; // until the first tick the double click does nothing
    // A tick has cleared the guard since the start: its value is newer than the saved one.
    bool chimeGuardCleared = false;
    bool slotGuardCleared = false;
};

// The settings the tick reads.
struct SchedulerSettings {
    int playChimes = 1; // kKeyPlayChimes: 0 never, 1 one strike, 2 the hour's count
    int sayTime = 1;    // kKeySayTime: 0 on request only, 1..6 the slots below
    bool say24H = false;
};

SchedulerSettings SchedulerSettingsFrom(const ClockConfig& config);

// What the tick is told about the rest of the plugin.
struct SchedulerInputs {
    LocalTime now;
    bool alarmImportRunning = false; // the alarm-import thread exists
    bool voiceLoadRunning = false;   // a voice pack is being loaded
};

// The alarms as the tick sees them.
class AlarmCheckPort {
public:
    virtual ~AlarmCheckPort() = default;
    // The alarm check for alarms 0 to 9 in order; it may start a ringing.
    virtual void CheckAlarms(int hour24, int minute) = 0;
    virtual bool AnyAlarmRinging() = 0;
};

// What the adapter does after the tick, in this order.
struct TickActions {
    bool startAlarmImport = false;
    bool startTalk = false; // StartTalkTask(chime, speak)
    bool chime = false;
    bool speak = false;
};

// The hour and minute a talk task would say at `now`, with the strike count
// and the marker (steps shared by the tick and the authors' tool).
void SetSpeechClock(SchedulerState& state, const SchedulerSettings& settings, const LocalTime& now);

// A minute of scheduled speech for this kKeySayTime.
bool SpeechSlotDue(int minute, int sayTime);

// One scheduled slot: true when a talk task that speaks should be started.
// The slot counts as handled either way, unless a task is already talking
// or a pack is loading.
bool ScheduledSpeak(TalkFlags& flags, bool voiceLoadRunning);

// One tick of TIMER_SCHEDULER.
TickActions SchedulerTick(SchedulerState& state, TalkFlags& flags,
                          const SchedulerSettings& settings, const SchedulerInputs& inputs,
                          AlarmCheckPort& alarms);

// At the start: both guards set for the first ten seconds, so a start within
// a full hour or a speaking minute does not chime or speak at once.
void ArmStartGuards(SchedulerState& state, TalkFlags& flags);

// TIMER_STARTUP's one call: the guards saved at the last stop take over, each
// only if no tick has cleared it since the start. A cleared guard has let
// its chime or slot happen already, or will at its minute; the saved value,
// older than that, would only repeat it.
void HandOverSavedGuards(const SchedulerState& state, TalkFlags& flags, bool savedTalked,
                         bool savedPlayedChime);

} // namespace tw
