#include "sound/talk_task.h"

#include "sound/scheduler.h"

namespace tw {

bool TalkTaskMayStart(bool talkThreadRunning, bool voiceLoadRunning, const TalkFlags& flags) {
    return !talkThreadRunning && !voiceLoadRunning && flags.resourceCacheReady.load();
}

TalkJob MakeTalkJob(bool chime, bool speak, const SchedulerState& scheduler, bool ctrlDown,
                    bool shiftDown) {
    TalkJob job;
    job.chime = chime;
    job.speak = speak;
    job.strikes = scheduler.chimeStrikes;
    job.hour = scheduler.speakHour;
    job.minute = scheduler.speakMinute;
    job.phrase = scheduler.phrase;
    job.debugArmed = ctrlDown && !shiftDown;
    return job;
}

namespace {

// Clears `talkBusy` on every way out of the body.
class BusyScope {
public:
    explicit BusyScope(std::atomic<bool>& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    std::atomic<bool>& busy_;
};

void Strike(TalkFlags& flags, int strikes, TalkPort& port) {
    flags.chiming = true;
    for (int i = 0; i < strikes; ++i)
        if (flags.voiceLoaded.load())
            port.PlayChimeStrike();
    flags.chiming = false;
    flags.chimedThisHour = true;
}

} // namespace

namespace {

// The body; with `markSlot` the slot is marked before talkBusy clears, so the
// stop, which saves kKeyTalked once talkBusy is clear, sees the mark.
std::string RunTalk(TalkFlags& flags, const TalkJob& job, TalkPort& port, VoicePort& voice,
                    std::string_view resourceCache, bool markSlot) {
    std::string used;
    std::string listing;
    bool ran = false;
    {
        BusyScope busy(flags.talkBusy);
        if (flags.voiceLoaded.load()) {
            ran = true;
            if (job.chime)
                Strike(flags, job.strikes, port);
            if (flags.voiceLoaded.load()) {
                Speaker speaker{voice, flags.voiceLoaded, used, job.phrase};
                SpeakTimePhrase(speaker, job.speak, job.hour, job.minute);
            }
            // A pack load may replace the list as soon as talkBusy clears, so
            // the debugger shows a copy taken while the task still held it.
            if (job.debugArmed)
                listing = TalkDebugText(resourceCache, used);
        }
        if (markSlot)
            flags.talkedThisSlot = true;
    }
    if (ran && job.debugArmed && !flags.stopping.load() && port.DebugKeysHeld())
        port.ShowTalkDebugger(listing);
    return used;
}

} // namespace

std::string RunTalkBody(TalkFlags& flags, const TalkJob& job, TalkPort& port, VoicePort& voice,
                        std::string_view resourceCache) {
    return RunTalk(flags, job, port, voice, resourceCache, false);
}

std::string RunTalkThread(TalkFlags& flags, const TalkJob& job, TalkPort& port, VoicePort& voice,
                          std::string_view resourceCache) {
    return RunTalk(flags, job, port, voice, resourceCache, true);
}

void StopTalking(TalkFlags& flags, void (*waitUntilClear)(const std::atomic<bool>&)) {
    if (!flags.talkBusy.load() || !flags.voiceLoaded.load())
        return;
    flags.voiceLoaded = false;
    waitUntilClear(flags.talkBusy);
    flags.voiceLoaded = true;
}

} // namespace tw
