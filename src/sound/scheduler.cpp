/*
 * Decides on each tick what should start and returns it as TickActions; only the alarm check acts
 * directly. A tick refreshes the speech clock, checks the alarms, then looks at the chime and last
 * at the speaking slot. A loading voice pack or a ringing alarm ends it before the chime. The
 * guards in TalkFlags carry over from tick to tick and prevent repeats, and SchedulerState notes
 * which of them a tick has cleared since the start.
 */
#include "sound/scheduler.h"

namespace tw {

SchedulerSettings SchedulerSettingsFrom(const ClockConfig& config) {
    SchedulerSettings settings;
    settings.playChimes = config.playChimes;
    settings.sayTime = config.sayTime;
    settings.say24H = config.say24H;
    return settings;
}

void SetSpeechClock(SchedulerState& state, const SchedulerSettings& settings,
                    const LocalTime& now) {
    // Hours 0 and 12 give 12, and 15 gives 3, which is also the strike count when playChimes is 2.
    int hour12 = now.hour % 12 == 0 ? 12 : now.hour % 12;
    state.chimeStrikes = settings.playChimes == 2 ? hour12 : 1;
    state.speakHour = settings.say24H ? now.hour : hour12;
    state.speakMinute = now.minute;
    state.phrase.say24H = settings.say24H;
    state.phrase.amPmMarker = settings.say24H ? 0 : now.hour <= 11 ? 'a' : 'p';
}

// Setting 1 speaks on the hour, 2 each half hour, 3 every 20 minutes, 4 every quarter, 5 every ten
// minutes and 6 every five. The exceptions drop minutes that do not fit the step, such as 30 under
// setting 3.
bool SpeechSlotDue(int minute, int sayTime) {
    switch (minute) {
        case 0: return sayTime > 0;
        case 30: return sayTime > 1 && sayTime != 3;
        case 20:
        case 40: return sayTime > 2 && sayTime != 4;
        case 15:
        case 45: return sayTime > 3 && sayTime != 5;
        case 10:
        case 50: return sayTime > 4;
        case 5:
        case 25:
        case 35:
        case 55: return sayTime > 5;
        default: return false;
    }
}

bool ScheduledSpeak(TalkFlags& flags, bool voiceLoadRunning) {
    if (flags.talkedThisSlot.load() || flags.talkBusy.load() || voiceLoadRunning)
        return false;
    flags.talkedThisSlot = true;
    return true;
}

namespace {

void ClearSlotGuardOutsideSlots(SchedulerState& state, TalkFlags& flags,
                                const SchedulerSettings& settings, const LocalTime& now) {
    // Slots fall on multiples of five, so the guard survives its slot's whole minute and is
    // cleared in the next one.
    if (now.minute % 5 != 0 && settings.sayTime > 0 && flags.talkedThisSlot.load()) {
        flags.talkedThisSlot = false;
        state.slotGuardCleared = true;
    }
}

} // namespace

TickActions SchedulerTick(SchedulerState& state, TalkFlags& flags,
                          const SchedulerSettings& settings, const SchedulerInputs& inputs,
                          AlarmCheckPort& alarms) {
    const LocalTime& now = inputs.now;
    TickActions actions;
    actions.startAlarmImport = now.second == 0 && !inputs.alarmImportRunning;
    // Done before any return, so the state holds the current time even while an alarm rings.
    SetSpeechClock(state, settings, now);
    state.justStarted = false;

    // Must come before the ringing test: an alarm started here then holds back the chime and
    // speech of this same tick.
    if (!flags.talkBusy.load() && !inputs.voiceLoadRunning)
        alarms.CheckAlarms(now.hour, now.minute);
    if (inputs.voiceLoadRunning || alarms.AnyAlarmRinging()) {
        // A ring holds the speech of its own minute only: left set through a ringing minute,
        // the guard would silence the slot right after it.
        ClearSlotGuardOutsideSlots(state, flags, settings, now);
        return actions;
    }

    // Any minute past the full hour readies the chime for the next one. In minute 0 the request is
    // repeated on each tick that gets here until chimedThisHour or chiming is set, which this
    // function does not do.
    if (now.minute > 0) {
        flags.chimedThisHour = false;
        state.chimeGuardCleared = true;
    } else if (!flags.chimedThisHour.load() && !flags.chiming.load() && settings.playChimes > 0) {
        actions.startTalk = true;
        actions.chime = true;
        actions.speak = settings.sayTime > 0;
    }

    if (SpeechSlotDue(now.minute, settings.sayTime)) {
        // With a chime requested, the task it starts says the hour, and the
        // slot's own request would find that task running: only the guard
        // is kept.
        if (ScheduledSpeak(flags, inputs.voiceLoadRunning) && !actions.startTalk) {
            actions.startTalk = true;
            actions.speak = true;
        }
        return actions;
    }
    ClearSlotGuardOutsideSlots(state, flags, settings, now);
    return actions;
}

void ArmStartGuards(SchedulerState& state, TalkFlags& flags) {
    flags.talkedThisSlot = true;
    flags.chimedThisHour = true;
    flags.talkBusy = false;
    flags.chiming = false;
    state.justStarted = true;
    state.chimeGuardCleared = false;
    state.slotGuardCleared = false;
}

void HandOverSavedGuards(const SchedulerState& state, TalkFlags& flags, bool savedTalked,
                         bool savedPlayedChime) {
    // If ticks at 10:05 have cleared the chime guard but not the slot guard, only savedTalked is
    // taken over.
    if (!state.slotGuardCleared)
        flags.talkedThisSlot = savedTalked;
    if (!state.chimeGuardCleared)
        flags.chimedThisHour = savedPlayedChime;
}

} // namespace tw
